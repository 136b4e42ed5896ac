// The console: messages shown to the user and keys read from the keyboard.
#pragma once

#include <chrono>
#include <string>

#include "rastel/state.h"

namespace rastel {

/// Writes a formatted message to the console exactly as given (lines end "\n\r").
[[gnu::format(printf, 2, 3)]] void console(const State& state, const char* format, ...);

/// Writes "PROGNAME: FILE: REASON" with the system's text for `error` to
/// standard error, after the console's messages so far.
void reportFile(const State& state, const std::string& file, int error);

/// Writes "PROGNAME: FILE: REASON" to standard error, after the console's messages so far.
void reportReason(const State& state, const std::string& file, const std::string& reason);

/// Waits for one key, read without echo; the end of input counts as a key. Only
/// when the console is a terminal: batch runs do not pause.
void waitKey(const State& state);

/// Waits the time given, or less when a key comes first: a key typed on the terminal the
/// keys come from ends the wait and is taken. Keys from elsewhere (a file, a pipe, a run in
/// the background) are not read, and the whole time is waited.
void waitKeyOrTime(const State& state, std::chrono::milliseconds time);

}  // namespace rastel
