// A string of a metafile written on one line of a message.
#pragma once

#include <string>
#include <string_view>

namespace mflist {

/// `s` between double quotes, every byte that would break the line or hide in
/// it written as an escape: \r \n \t, \" and \\ for the quote and the
/// backslash, \xHH (two upper-case hex digits, never more) for any other byte
/// below 0x20 and for every byte from 0x7F up. Other bytes stand as they are.
std::string quoted(std::string_view s);

}  // namespace mflist
