// The one place that handles the signals which end or stop a program: each part of a
// program that changes something outside it (the terminal's modes, a half-written
// output file) registers a step that undoes it, and the guard runs those steps
// before the signal takes its default course.
#pragma once

namespace guard {

/// A step run from a signal handler: it may only make async-signal-safe calls.
using Step = void (*)();

/// Runs `step` when a signal ends the program (SIGINT, SIGTERM, SIGHUP, SIGQUIT,
/// SIGABRT, SIGPIPE), before the signal's default action ends it. Steps run last
/// added first; a step added twice runs once. A handler of the program's own that
/// was in place when onEnd was called runs after the steps instead of the default
/// action. A signal the program was started with ignored (nohup, `trap ''`) stays
/// ignored, and so does one the program ignores later.
void onEnd(Step step);

/// Runs `before` when Ctrl-Z (SIGTSTP) stops the program and `after` once the stop is
/// over (either may be null). A SIGTSTP ignored at start stays ignored.
void onStop(Step before, Step after);

}  // namespace guard
