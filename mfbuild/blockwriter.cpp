/*
 * Gathers encoded elements in one memory block and passes them to a stream when the next one does
 * not fit or a flush is asked for. String elements are copied in piece by piece, while word
 * elements already stand behind `end_` and have to be moved when the block is emptied. The stream
 * may be opened late, at the first element.
 */
#include "mfbuild/blockwriter.h"

#include <cstring>
#include <utility>

namespace mfbuild {

namespace {

// The block and the room for the words of the longest element after its end.
constexpr std::size_t kBlockRoom = kOutputBlock + cgm::kMaxHeaderBytes + 2 * kMaxWords + kWordCopy;

}  // namespace

BlockWriter::BlockWriter(std::FILE* out)
    : out_(out),
      block_(new unsigned char[kBlockRoom]),
      end_(block_.get()),
      lastHeader_(block_.get() + kOutputBlock - cgm::kMaxHeaderBytes) {}

BlockWriter::BlockWriter(OpenStream open)
    : open_(std::move(open)),
      out_(nullptr),
      block_(new unsigned char[kBlockRoom]),
      end_(block_.get()),
      lastHeader_(block_.get() + kOutputBlock - cgm::kMaxHeaderBytes) {}

// A failed open is remembered, so `open_` is not asked a second time.
bool BlockWriter::openNow() {
  if (!openFailed_ && open_) out_ = open_();
  openFailed_ = out_ == nullptr;
  return !openFailed_;
}

bool BlockWriter::append(const void* bytes, std::size_t size) {
  if (size > static_cast<std::size_t>(block_.get() + kOutputBlock - end_) && !flush()) return false;
  std::memcpy(end_, bytes, size);
  end_ += size;
  return true;
}

bool BlockWriter::flushBefore(std::size_t count) {
  // Taken before flush, which sets `end_` back to the start of the block; the words themselves
  // stay where they were until moved.
  unsigned char* from = end_ + 2;
  if (!flush()) return false;
  std::memmove(end_ + 2, from, 2 * count);
  return true;
}

bool BlockWriter::stringElement(int code, std::string_view text) {
  if (!ready()) return false;
  unsigned char header[cgm::kMaxHeaderBytes];
  std::size_t headerSize = cgm::headerBytes(code, static_cast<int>(1 + text.size()), header);
  // One byte holds the count, so the text must not exceed 255 characters.
  const unsigned char count = static_cast<unsigned char>(text.size());
  const unsigned char pad = 0;
  return append(header, headerSize) && append(&count, 1) && append(text.data(), text.size()) &&
         ((1 + text.size()) % 2 == 0 || append(&pad, 1));
}

bool BlockWriter::flush() {
  auto used = static_cast<std::size_t>(end_ - block_.get());
  if (used == 0 || out_ == nullptr) return true;
  bool ok = std::fwrite(block_.get(), 1, used, out_) == used && !std::ferror(out_);
  // The block is emptied even after a failed write, so those bytes are not tried again.
  end_ = block_.get();
  return ok;
}

}  // namespace mfbuild
