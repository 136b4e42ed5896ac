// The state of the process's one terminal, shared by the renderer and by the
// signal handlers that put the terminal back and take it again.
#pragma once

#include <signal.h>
#include <termios.h>

#include "platform/textscreen/textscreen.h"

namespace ts::detail {

/// What the terminal shows and which modes are in force.
struct TerminalState {
  Cell shown[kRows][kColumns];             ///< what the terminal shows of the cells drawn
  bool known[kRows][kColumns] = {};        ///< `shown` holds what the terminal shows there
  bool written[kRows][kColumns] = {};      ///< cells the program wrote: drawn again on a redraw
  long long lastDraw = 0;                  ///< time of the last draw, in nanoseconds
  int cursorRow = 0;                       ///< terminal row of the cursor after the last draw
  bool cleared = false;                    ///< the terminal was cleared for the first draw
  bool outputAttached = false;             ///< the screen is drawn on standard output
  bool restorersInstalled = false;         ///< exit and signal handlers are in place
  bool inputSaved = false;                 ///< `savedInput` holds the mode found on standard input
  termios savedInput{};                    ///< the input mode found, put back at the end
  termios rawInput{};                      ///< the input mode of the run: raw, without echo
  volatile sig_atomic_t modesEntered = 0;  ///< the run's modes are in force, not yet restored
  volatile sig_atomic_t inputRaw = 0;      ///< standard input is in `rawInput` mode now
  volatile sig_atomic_t redrawWanted = 0;  ///< the terminal lost what it showed (resize, resume)
  volatile sig_atomic_t ended = 0;         ///< restored at exit: never taken again
};

/// The terminal of this process.
extern TerminalState terminalState;

/// Puts the terminal back as it was found: colours, visible cursor, input mode,
/// and the cursor on a line of its own below the drawn area. Async-signal-safe;
/// does nothing when already restored.
void restoreModes();

/// Takes the run's modes: raw input without echo again, or for the first time
/// when the screen is drawn and the program is in the foreground.
/// Async-signal-safe.
void enterModes();

/// True when the program's process group is the foreground of the terminal on
/// standard input. Async-signal-safe.
bool inForeground();

/// Restores the terminal at exit, on fatal errors and on the ending signals,
/// stops and resumes it around a suspension and redraws after a resize; once.
void installRestorers();

}  // namespace ts::detail
