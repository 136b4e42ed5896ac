// What every program of the suite does alike: answer --help and --version, and find
// its own file (the folder it was installed in holds what it runs or loads).
#pragma once

#include <string>
#include <string_view>

namespace cli {

/// The suite's version, as `--version` prints it.
inline constexpr std::string_view kVersion = "1.0";

/// What a command line asks for before the program's own arguments are read.
enum class Request { run, help, version };

/// `--help` or `--version` as the only argument asks for that; anything else runs the program.
Request request(int argc, char* const argv[]);

/// Prints `help` (for Request::help) or "PROGRAM (Kelvane) 1.0" (for Request::version) on
/// standard output. Returns the exit code: 0, or 1 with a message on standard error when
/// standard output cannot be written.
int answer(Request what, std::string_view program, std::string_view help);

/// The running program's own file (/proc/self/exe, links resolved); empty with errno set
/// when it cannot be read.
std::string ownFile();

}  // namespace cli
