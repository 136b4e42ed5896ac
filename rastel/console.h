// The console: messages shown to the user and keys read from the keyboard.
#pragma once

#include <string>

#include "rastel/state.h"

namespace rastel {

/// Writes a formatted message to the console exactly as given (lines end "\n\r").
[[gnu::format(printf, 2, 3)]] void console(const State& state, const char* format, ...);

/// Writes "PROGNAME: FILE: REASON" with the system's text for `error` to
/// standard error, after the console's messages so far.
void reportFile(const State& state, const std::string& file, int error);

/// Waits for one key, read without echo; the end of input counts as a key. Only
/// when the console is a terminal: batch runs do not pause.
void waitKey(const State& state);

}  // namespace rastel
