// The restructurer's main sequence, its working files and the incompatible screen.
#pragma once

#include <string>
#include <string_view>

#include "tintwork/state.h"
#include "tintwork/status.h"

namespace tw {

/// The text form to rewrite; read, and left whole until the run has succeeded.
inline constexpr const char* kInputFile = "tempcgm.txt";
/// The result; a refused metafile's copy.
inline constexpr const char* kOutputFile = "newcgm.txt";

/// The command-line argument taken apart.
struct TargetArgument {
  std::string code;   ///< target code: the argument, or "ZTK" for any argument beginning with "Z"
  std::string label;  ///< line art: the argument's characters from the fourth on
};

/// Takes the argument apart: "Z..." is the line-art target with a file label.
TargetArgument ParseTarget(std::string_view argument);

/// Opens tempcgm.txt for reading and creates newcgm.txt empty. A newcgm.txt
/// that is no regular file (a FIFO, a device, a folder, a link to one) or that
/// is tempcgm.txt itself stops the run before anything is read or written.
void OpenWorkFiles(State& s);

/// Closes the output (newcgm.txt, still empty) and sends what follows to a new
/// intermediate file beside tempcgm.txt; it has no name and never outlives the run.
void WriteToIntermediate(State& s);

/// Between the passes: the intermediate file just written becomes the input,
/// from its first line (the old input is closed, tempcgm.txt itself stays), and
/// newcgm.txt is created empty as the output.
void ExchangeWorkFiles(State& s);

/// Starts the pass again: the input back at its first line, the output
/// newcgm.txt empty (an intermediate output is dropped).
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
