/*
 * Recognises a gmeta file by its first record and delivers the CGM data of its records as one
 * continuous stream: read() copies from the buffered record and calls nextRecord() once that is
 * used up.
 */
#include "rastel/true/gmeta.h"

#include <algorithm>
#include <cstring>

namespace rastel::truecolour {

namespace {

constexpr size_t kHeader = 4;
constexpr int kCgmRecord = 3;          // high four bits of the flag byte
constexpr int kBeginsMetafile = 0x04;  // low bits of the flag byte

size_t dataCount(const uint8_t* record) {
  // The cap of 1436 keeps an oversized count from reaching past the record buffer.
  return std::min<size_t>((record[0] << 8) | record[1], kGmetaRecord - kHeader);
}

}  // namespace

bool looksLikeGmeta(std::span<const uint8_t> start) {
  if (start.size() < kHeader + 2) return false;
  if ((start[2] >> 4) != kCgmRecord || (start[2] & kBeginsMetafile) == 0) return false;
  if (dataCount(start.data()) < 2) return false;
  int header = (start[4] << 8) | start[5];
  // The low five bits hold the parameter length, so 0x0020 to 0x003F all match.
  return (header >> 5) == 1;  // class 0, identifier 1: Begin Metafile
}

bool GmetaRecords::nextRecord() {
  for (;;) {
    size_t got = std::fread(record_, 1, kGmetaRecord, in_);
    if (got < kHeader) return false;
    used_ = kHeader;
    // With a count of 500 but only 100 bytes read, count_ becomes 100.
    count_ = std::min(kHeader + dataCount(record_), got);
    if ((record_[2] >> 4) == kCgmRecord) return true;
    if (got < kGmetaRecord) return false;
  }
}

size_t GmetaRecords::read(uint8_t* out, size_t size) {
  size_t done = 0;
  while (done < size) {
    if (used_ >= count_ && !nextRecord()) break;
    size_t take = std::min(size - done, count_ - used_);
    std::memcpy(out + done, record_ + used_, take);
    used_ += take;
    done += take;
  }
  return done;
}

}  // namespace rastel::truecolour
