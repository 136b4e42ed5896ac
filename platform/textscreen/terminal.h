// The terminal behind the screen model: drawing, modes and their restoring.
#pragma once

#include "platform/textscreen/textscreen.h"

namespace ts::detail {

/// When standard output is a terminal: arranges for its modes, colours and cursor
/// to be restored at exit, on fatal errors and on SIGINT, SIGTERM and SIGHUP;
/// returns whether it is one.
bool attachTerminal();

/// Draws the cells marked in `changed` that differ from what the terminal shows,
/// clears the marks and puts the terminal cursor at the screen column and row
/// given. Unless `force` is set, does nothing within ~30 ms of the last redraw;
/// returns whether it drew.
bool drawCells(const Cell (&cells)[kRows][kColumns], bool (&changed)[kRows][kColumns],
               int cursorColumn, int cursorRow, bool force);

/// Rings the terminal's bell.
void ringBell();

/// Puts a terminal on standard input into raw mode without echo, once; its
/// former mode comes back when the terminal is restored. Returns whether
/// standard input is a terminal.
bool rawInput();

}  // namespace ts::detail
