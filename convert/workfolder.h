// The road's private working folder: made below $TMPDIR, removed with what it holds.
#pragma once

#include <string>

namespace road {

/// Makes a folder "kelvane-convert.XXXXXX" that only this user may enter, below $TMPDIR
/// (/tmp when unset or empty), and returns its absolute path; "" with errno set when it
/// cannot be made.
std::string makeWorkFolder();

/// Removes the folder and everything in it, its subfolders included. Only makes
/// async-signal-safe calls, so a signal handler may use it. True when the folder is gone.
bool removeFolder(const char* path);

}  // namespace road
