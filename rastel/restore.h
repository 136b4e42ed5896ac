// What the program has changed on the terminal (key mode, alternate screen),
// undone when a signal such as Ctrl-C ends it in the middle or Ctrl-Z stops it.
#pragma once

#include <termios.h>

namespace rastel {

/// Records that the terminal `fd` reads keys in the mode `changed` and that
/// `saved` restores it; until keyModeRestored(), a signal that ends the
/// program restores it first, and Ctrl-Z restores it while the program is
/// stopped and sets `changed` again when it continues.
void keyModeChanged(int fd, const termios& saved, const termios& changed);
/// The key mode is back as it was.
void keyModeRestored();

/// Records that the terminal `fd` shows the alternate screen; until
/// alternateScreenLeft(), a signal leaves it (colours reset) first.
void alternateScreenEntered(int fd);
/// The main screen is back.
void alternateScreenLeft();

}  // namespace rastel
