/*
 * Serves bytes from one block-sized buffer whose unread part runs from pos_ to end_. Copying and
 * skipping drain that part before refilling, while ready() tops it up so that the bytes lie
 * together.
 */
#include "formats/metafilereader.h"

#include <cstring>

namespace cgm {
namespace {

// One block read: large enough that a 40 MiB metafile takes some 160 reads.
constexpr std::size_t kBlock = 256 * 1024;

}  // namespace

MetafileReader::MetafileReader(std::FILE* in) : in_(in), buffer_(new unsigned char[kBlock]) {}

bool MetafileReader::refill() {
  std::size_t left = end_ - pos_;
  // Ten unread bytes move to the front, leaving kBlock - 10 free; pointers from data() go stale
  // here.
  if (left > 0 && pos_ > 0) std::memmove(buffer_.get(), buffer_.get() + pos_, left);
  pos_ = 0;
  end_ = left;
  std::size_t got = std::fread(buffer_.get() + end_, 1, kBlock - end_, in_);
  end_ += got;
  return got > 0;
}

std::size_t MetafileReader::skip(std::size_t n) {
  std::size_t skipped = 0;
  while (skipped < n) {
    if (pos_ == end_ && !refill()) break;
    std::size_t step = end_ - pos_ < n - skipped ? end_ - pos_ : n - skipped;
    pos_ += step;
    skipped += step;
  }
  return skipped;
}

bool MetafileReader::bytes(uint8_t* to, std::size_t n) {
  while (n > 0) {
    // On failure the bytes found so far are already copied and consumed.
    if (pos_ == end_ && !refill()) return false;
    std::size_t step = end_ - pos_ < n ? end_ - pos_ : n;
    std::memcpy(to, buffer_.get() + pos_, step);
    pos_ += step;
    to += step;
    n -= step;
  }
  return true;
}

std::size_t MetafileReader::ready(std::size_t want) {
  if (want > kBlock) want = kBlock;
  // Short reads just loop again; a read of nothing ends it.
  while (end_ - pos_ < want && refill()) {
  }
  return end_ - pos_;
}

}  // namespace cgm
