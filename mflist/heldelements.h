// The lister's fast way through the elements that lie whole in the reader's
// buffer: read straight from the bytes, without a check for the end of the
// input or a refill on every word. The lister's element-by-element way stays
// the reference; both write the same text, line for line and block for block.
#pragma once

#include <cstddef>
#include <span>

#include "formats/textwrite.h"
#include "mflist/codelines.h"
#include "mflist/text.h"

namespace mflist {

/// Lists the elements at the start of `bytes` while each lies whole in them
/// (header and padded parameters) and is listed as integers, points or one
/// value; stops before any other element (a string, an elements list, End
/// Metafile, a partitioned one), which the caller lists. Every point goes into
/// `global` as well. Returns the bytes taken.
std::size_t listHeld(std::span<const unsigned char> bytes, Text& text, CodeLines& codes,
                     const cgm::ValueFields& fields, cgm::Box& global);

}  // namespace mflist
