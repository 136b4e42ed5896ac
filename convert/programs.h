// Where the road finds the three programs it runs.
#pragma once

#include <string>

namespace road {

/// The absolute path of the program: in $KELVANE_BIN when that is set (relative to the
/// current folder or absolute), else beside this program, and else on the PATH. ""
/// when it is in none of them.
std::string findProgram(const std::string& name);

/// The absolute path of the program found on the PATH; "" when it is not there.
std::string onPath(const std::string& name);

}  // namespace road
