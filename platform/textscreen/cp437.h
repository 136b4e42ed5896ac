// Code page 437 characters as Unicode.
#pragma once

#include <cstdint>
#include <string>

namespace ts {

/// The Unicode code point shown for a code page 437 character (0 shows as a blank).
char32_t cp437ToUnicode(uint8_t ch);

/// Appends the UTF-8 form of a code page 437 character to `out`.
void appendUtf8(std::string& out, uint8_t ch);

}  // namespace ts
