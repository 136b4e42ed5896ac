// Telling the text form from binary data by its first line.
#pragma once

#include <string_view>

namespace mfbuild {

/// False when `line` (a first line, without its line end) holds a byte that no
/// text form holds: a zero byte or another control character but tab, vertical
/// tab, form feed, carriage return and Ctrl-Z (DOS's end of text). Every binary
/// metafile's first line fails: its first byte, the high byte of the Begin
/// Metafile header, is zero. Bytes from 128 up are characters of a text.
bool maybeTextLine(std::string_view line);

}  // namespace mfbuild
