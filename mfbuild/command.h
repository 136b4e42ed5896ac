#pragma once
// mfbuild's whole run as a function: the program calls it, and the road runs it in
// its own process instead of starting the program.

namespace mfbuild {

/// Builds the metafile argv[1] from the text form in argv[2] (or standard input);
/// argv[0] names the program in its messages; `--help` and `--version` as the only
/// argument are answered. Returns the program's exit code.
int command(int argc, char** argv);

}  // namespace mfbuild
