// The terminal behind the screen model: drawing, modes and their restoring.
#pragma once

#include <cstddef>

#include "platform/textscreen/textscreen.h"

namespace ts::detail {

/// When standard output is a terminal of at least 80 x 25 characters: takes
/// its modes (input without echo from now on when standard input is a
/// terminal), arranges for them to be restored however the program ends, and
/// returns true. A smaller terminal is reported in one line on standard error
/// and the screen is not drawn.
bool attachTerminal();

/// Draws the cells marked in `changed` that differ from what the terminal shows,
/// clears the marks and puts the terminal cursor at the screen column and row
/// given. The first draw clears the terminal, its earlier text scrolled up into
/// the terminal's history; after a resize or a resumption the terminal is
/// cleared and every cell written so far is drawn again. Unless `force` is set, does nothing within
/// ~30 ms of the last redraw; returns whether it drew.
bool drawCells(const Cell (&cells)[kRows][kColumns], bool (&changed)[kRows][kColumns],
               int cursorColumn, int cursorRow, bool force);

/// True when the terminal must be drawn again whole.
bool redrawWanted();

/// Rings the terminal's bell.
void ringBell();

/// Puts a terminal on standard input into raw mode without echo, once; its
/// former mode comes back when the terminal is restored. Returns whether
/// standard input is a terminal.
bool rawInput();

/// Writes all bytes to the file descriptor, retrying after signals. Async-signal-safe.
void writeAll(int fd, const char* data, size_t size);

/// Says the texts of a screen that is not drawn on standard error (or the
/// controlling terminal when standard error is not one), so that a question
/// waiting for a key is not silent: every row whose text changed since it last
/// spoke, without frame characters, one line each.
void sayScreen(const Screen& screen);

}  // namespace ts::detail
