#pragma once
// mflist's whole run as a function: the program calls it, and the road runs it in
// its own process instead of starting the program.

namespace mflist {

/// Lists argv[1] (a binary metafile) as text into argv[2], or to standard output
/// without one; `--help` and `--version` as the only argument are answered. Every
/// failure is one line on standard error. Returns the program's exit code.
int command(int argc, char** argv);

}  // namespace mflist
