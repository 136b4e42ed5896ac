// The 128-byte PCX header on disk: fields little-endian, in the order of PCXHEADER.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "platform/pcx/pcx.h"

namespace pcx {

/// Size of the header on disk.
constexpr size_t kHeaderSize = 128;

/// Offset and length of the colour map inside the header.
constexpr size_t kMapOffset = 16, kMapSize = 48;

/// The header as the file holds it.
std::array<uint8_t, kHeaderSize> headerBytes(const PCXHEADER& header);

/// The header from the file's first 128 bytes.
PCXHEADER parseHeader(const uint8_t* bytes);

}  // namespace pcx
