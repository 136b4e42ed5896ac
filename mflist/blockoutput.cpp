#include "mflist/blockoutput.h"

#include <signal.h>

#include <cerrno>
#include <system_error>

namespace mflist {

BlockOutput::BlockOutput(std::size_t size)
    : size_(size), first_(new char[size]), filling_(first_.get()) {}

BlockOutput::~BlockOutput() { send(0, true); }

// The thread starts with the signals that end or stop the program from without
// blocked, so that the program's own thread takes them and runs their
// handlers as it would alone. SIGPIPE and SIGABRT stay open: they come from
// the thread's own write or abort and end the program from it as they would
// from the caller's.
void BlockOutput::start() {
  second_.reset(new char[size_]);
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
  if (!last) return;
  writer_.join();
  if (writeError_ != 0) errno = writeError_;
}

void BlockOutput::settle() {
  if (!writer_.joinable()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  changed_.wait(lock, [this] { return sent_ == nullptr; });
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
    if (n > 0 && std::fwrite(block, 1, n, out_) != n) writeError_ = errno;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      sent_ = nullptr;
    }
    changed_.notify_all();
    if (ending) return;
  }
}

}  // namespace mflist
