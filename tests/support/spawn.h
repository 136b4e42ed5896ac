// Programs started in the background, for tests that signal them mid-run.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/run.h"

namespace kt {

/// A program running in the background. Its standard input is a pipe that stays
/// open (so a key wait blocks) until closeInput(); its output goes to files.
class Child {
 public:
  /// Starts argv[0] with the options' folder and variables (input and timeout are not used).
  Child(const std::vector<std::string>& argv, const RunOptions& options = {});
  /// Kills the program if it still runs, and reaps it.
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  /// The program's process id.
  pid_t pid() const { return pid_; }
  /// Ends the program's standard input.
  void closeInput();
  /// Waits for the end (killing the program after the seconds); exit code or 128 + signal.
  int wait(int timeoutSeconds = 30);
  /// What the program wrote to standard error so far.
  std::string err() const { return readFile(dir_ / "err"); }

 private:
  TempDir dir_;
  pid_t pid_ = -1;
  int input_ = -1;
  int status_ = -1;
};

/// The process ids whose parent is the given process.
std::vector<pid_t> childrenOf(pid_t parent);

/// The file name of the program a process runs ("" when it has ended).
std::string programOf(pid_t pid);

/// True while a process of that id exists (a zombie counts as ended).
bool running(pid_t pid);

}  // namespace kt
