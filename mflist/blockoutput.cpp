#include "mflist/blockoutput.h"

#include <signal.h>

#include <cerrno>
#include <system_error>

namespace mflist {

BlockOutput::BlockOutput(std::size_t size) : size_(size) { blocks_[0].reset(new char[size]); }

BlockOutput::~BlockOutput() { send(0, true); }

// The thread starts with the signals that end or stop the program from without
// blocked, so that the program's own thread takes them and runs their
// handlers as it would alone. SIGPIPE and SIGABRT stay open: they come from
// the thread's own write or abort and end the program from it as they would
// from the caller's.
void BlockOutput::start() {
  for (std::size_t i = 1; i < kBlocks; ++i) blocks_[i].reset(new char[size_]);
  sigset_t ending, old;
  sigemptyset(&ending);
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP}) sigaddset(&ending, sig);
  pthread_sigmask(SIG_BLOCK, &ending, &old);
  try {
    writer_ = std::thread([this] { writeBlocks(); });
  } catch (const std::system_error&) {
    alone_ = true;  // no thread to be had: every block is written here
  }
  pthread_sigmask(SIG_SETMASK, &old, nullptr);
}

void BlockOutput::send(std::size_t n, bool last) {
  if (out_ == nullptr) return;
  if (!writer_.joinable() && !last && !alone_) start();
  if (!writer_.joinable()) {
    // A single block, the end once the thread has ended, or no thread at all.
    if (n > 0) std::fwrite(block(), 1, n, out_);
    return;
  }
  const std::size_t sent = filling_;
  filling_ = (filling_ + 1) % kBlocks;
  {
    std::unique_lock<std::mutex> lock(mutex_);
    sizes_[sent] = n;
    if (last) lastBlock_ = sent;
    ++queuedBlocks_;
    queued_.notify_one();
    // The next block to fill is free once its earlier write is done.
    written_.wait(lock, [this] { return queuedBlocks_ < kBlocks; });
  }
  if (!last) return;
  writer_.join();
  if (writeError_ != 0) errno = writeError_;
}

void BlockOutput::settle() {
  if (!writer_.joinable()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  written_.wait(lock, [this] { return queuedBlocks_ == 0; });
}

void BlockOutput::writeBlocks() {
  for (std::size_t at = 0;; at = (at + 1) % kBlocks) {
    std::size_t n;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      queued_.wait(lock, [this] { return queuedBlocks_ > 0; });
      n = sizes_[at];
    }
    if (n > 0 && std::fwrite(blocks_[at].get(), 1, n, out_) != n) writeError_ = errno;
    bool ending;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --queuedBlocks_;
      ending = at == lastBlock_;
      written_.notify_one();
    }
    if (ending) return;
  }
}

}  // namespace mflist
