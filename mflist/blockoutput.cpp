#include "mflist/blockoutput.h"

#include <system_error>

namespace mflist {

BlockOutput::BlockOutput(std::FILE* out, std::size_t size)
    : out_(out), size_(size), first_(new char[size]), filling_(first_.get()) {}

BlockOutput::~BlockOutput() { send(0, true); }

void BlockOutput::send(std::size_t n, bool last) {
  if (!writer_.joinable() && !last && !alone_) {
    second_.reset(new char[size_]);
    try {
      writer_ = std::thread([this] { writeBlocks(); });
    } catch (const std::system_error&) {
      alone_ = true;  // no thread to be had: every block is written here
    }
  }
  if (!writer_.joinable()) {
    // A single block, the end once the thread has ended, or no thread at all.
    if (n > 0) std::fwrite(filling_, 1, n, out_);
    return;
  }
  {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [this] { return sent_ == nullptr; });
    sent_ = filling_;
    sentSize_ = n;
    ending_ = last;
  }
  changed_.notify_all();
  filling_ = filling_ == first_.get() ? second_.get() : first_.get();
  if (last) writer_.join();
}

void BlockOutput::writeBlocks() {
  for (;;) {
    const char* block;
    std::size_t n;
    bool ending;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      changed_.wait(lock, [this] { return sent_ != nullptr; });
      block = sent_;
      n = sentSize_;
      ending = ending_;
    }
    if (n > 0) std::fwrite(block, 1, n, out_);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      sent_ = nullptr;
    }
    changed_.notify_all();
    if (ending) return;
  }
}

}  // namespace mflist
