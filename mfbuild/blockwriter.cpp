#include "mfbuild/blockwriter.h"

#include <cstring>
#include <utility>

namespace mfbuild {

namespace {

// The block and the room for the words of the longest element after its end.
constexpr std::size_t kBlockRoom = kOutputBlock + cgm::kMaxHeaderBytes + 2 * kMaxWords + kWordCopy;

}  // namespace

BlockWriter::BlockWriter(std::FILE* out) : out_(out), block_(new unsigned char[kBlockRoom]) {
  wordsAfterUse();
}

BlockWriter::BlockWriter(OpenStream open)
    : open_(std::move(open)), out_(nullptr), block_(new unsigned char[kBlockRoom]) {
  wordsAfterUse();
}

bool BlockWriter::openNow() {
  if (!openFailed_ && open_) out_ = open_();
  openFailed_ = out_ == nullptr;
  return !openFailed_;
}

bool BlockWriter::append(const void* bytes, std::size_t size) {
  if (used_ + size > kOutputBlock && !flush()) return false;
  std::memcpy(block_.get() + used_, bytes, size);
  used_ += size;
  wordsAfterUse();
  return true;
}

bool BlockWriter::flushBefore(std::size_t size) {
  unsigned char* from = block_.get() + used_ + 2;
  if (!flush()) return false;
  std::memmove(block_.get() + 2, from, size);
  return true;
}

bool BlockWriter::stringElement(int code, std::string_view text) {
  if (!ready()) return false;
  unsigned char header[cgm::kMaxHeaderBytes];
  std::size_t headerSize = cgm::headerBytes(code, static_cast<int>(1 + text.size()), header);
  const unsigned char count = static_cast<unsigned char>(text.size());
  const unsigned char pad = 0;
  return append(header, headerSize) && append(&count, 1) && append(text.data(), text.size()) &&
         ((1 + text.size()) % 2 == 0 || append(&pad, 1));
}

bool BlockWriter::flush() {
  if (used_ == 0 || out_ == nullptr) return true;
  bool ok = std::fwrite(block_.get(), 1, used_, out_) == used_ && !std::ferror(out_);
  used_ = 0;
  wordsAfterUse();
  return ok;
}

}  // namespace mfbuild
