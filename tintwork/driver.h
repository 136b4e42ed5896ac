// The restructurer's main sequence, its working files and the incompatible screen.
#pragma once

#include <string>
#include <string_view>

#include "tintwork/state.h"
#include "tintwork/status.h"

namespace tw {

/// The text form to rewrite; between the passes, the result of pass 1.
inline constexpr const char* kInputFile = "tempcgm.txt";
/// The output of each pass; at the end, the result.
inline constexpr const char* kOutputFile = "newcgm.txt";

/// The command-line argument taken apart.
struct TargetArgument {
  std::string code;   ///< target code: the argument, or "ZTK" for any argument beginning with "Z"
  std::string label;  ///< line art: the argument's characters from the fourth on
};

/// Takes the argument apart: "Z..." is the line-art target with a file label.
TargetArgument ParseTarget(std::string_view argument);

/// Opens tempcgm.txt for reading and creates newcgm.txt empty.
void OpenWorkFiles(State& s);

/// Between the passes: closes both files, the output replaces the input, which
/// is opened again from its first line, and a new empty output is created.
void ExchangeWorkFiles(State& s);

/// Starts the pass again: the input back at its first line, the output empty.
void RestartWorkFiles(State& s);

/// At the end: closes the output, then deletes the input.
void FinishWorkFiles(State& s);

/// The refused metafile: the framed message, a key, then the input copied
/// unchanged to newcgm.txt and tempcgm.txt deleted. Keys from standard input.
void ShowIncompatible(State& s);

/// ShowIncompatible with the key taken from `readKey`.
void ShowIncompatible(State& s, const KeyReader& readKey);

/// The whole run; yields the exit code.
int Run(int argc, char* argv[]);

}  // namespace tw
