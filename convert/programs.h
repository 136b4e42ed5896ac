// Where the road finds the three programs it runs.
#pragma once

#include <string>

namespace road {

/// The folder the programs are looked for first: $KELVANE_BIN when that is set (made
/// absolute against the current folder), else the folder of this program; "" when
/// neither can be told.
std::string programFolder();

/// The absolute path of the program: in `folder` (programFolder()) when it is there,
/// and else on the PATH. "" when it is in neither.
std::string findProgram(const std::string& folder, const std::string& name);

/// The path made absolute against the current folder.
std::string absolute(const std::string& path);

/// The absolute path of the program found on the PATH; "" when it is not there.
std::string onPath(const std::string& name);

}  // namespace road
