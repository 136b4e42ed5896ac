// Running the real programs from end-to-end tests.
#pragma once

#include <string>
#include <vector>

namespace kt {

/// What a finished program left behind.
struct RunResult {
  int exitCode = -1;  ///< exit status, or 128 + signal number when killed
  std::string out;    ///< everything written to standard output
  std::string err;    ///< everything written to standard error
};

/// Options of one run; empty members mean "inherit".
struct RunOptions {
  std::string cwd;               ///< working directory of the child
  std::string input;             ///< bytes fed to standard input, then end of input
  std::vector<std::string> env;  ///< extra NAME=VALUE pairs
  int timeoutSeconds = 30;       ///< the child is killed after this
};

/// Path of a program built into build/bin; throws, naming it, when it is not built.
std::string bin(const std::string& program);

/// Path of a file below the source tree (samples, fixtures).
std::string source(const std::string& relative);

/// In a forked child: enters the options' folder, adds their environment and
/// replaces the child with argv[0] (exit 126 or 127 when that fails).
[[noreturn]] void execChild(const std::vector<std::string>& argv, const RunOptions& options);

/// Runs argv[0] with the arguments, waits for it and collects its output.
RunResult run(const std::vector<std::string>& argv, const RunOptions& options = {});

}  // namespace kt
