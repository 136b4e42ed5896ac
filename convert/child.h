// Running one program of the road: started with the signals that end the road held
// back until its process id is known, waited for, and ended with the road on a signal.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace road {

/// One program run of the road.
struct Step {
  std::string program;            ///< absolute path, or a name looked up on the PATH
  std::vector<std::string> args;  ///< the arguments after the program's name
  std::string folder;             ///< where it runs; "" for the road's own folder
  int in = -1;                    ///< its standard input; -1 for the road's
  int out = -1;                   ///< its standard output; -1 for the road's
  int err = -1;                   ///< its standard error; -1 for the road's
  std::string_view dropLine;      ///< a line of its standard error not passed on ("": none)
};

/// How a program ended: its exit code, 128 + the signal that ended it, or 127 (126)
/// when it could not be started (`reason` then says why).
struct Ended {
  int code = 0;
  std::string reason;
};

/// Runs the step to its end. With a `dropLine`, the program's standard error comes
/// through a pipe and is passed on to the road's as it arrives, but for whole lines
/// equal to `dropLine`. A signal that ends the road meanwhile ends the program too.
Ended run(const Step& step);

/// A program of the suite whose whole run is a function in the road (`mflist::command`,
/// `mfbuild::command`): argv[0] first, then the arguments; returns its exit code.
using Command = int (*)(int argc, char** argv);

/// Runs `command` inside the road with the arguments `program` (argv[0], the path the
/// program would be started from) and `args`, in the road's folder with its standard
/// files: the same run as the program started by `run`, without the start of a process
/// and the wait for it. The program's own setting of SIGXFSZ is undone afterwards, so
/// the programs started later inherit the road's.
Ended runHere(Command command, const std::string& program, const std::vector<std::string>& args);

/// Makes the guard end the running program, close the pipe read from it and remove the
/// working folder (once set with `setWorkFolder`) when a signal ends the road.
void guardRoad();

/// Makes the guard end the running program before it removes the temporary files of
/// the outputs opened so far (output::Replacement): a program writing one of them never
/// makes it again once it is removed. Called after such an output is opened.
void guardProgramFirst();

/// Names the working folder that a signal removes; "" names none.
void setWorkFolder(const std::string& path);

}  // namespace road
