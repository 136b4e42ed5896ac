// The listing's output: blocks of text handed to the stream, from a thread of
// its own once there is more than one block, so that the lister fills the next
// block while the last one is written. The thread is not seen from outside:
// the signals that end the program from without go to the program's own
// thread, a failed write leaves the stream's error flag and errno as a write
// of the caller's would, and every byte is written when the last block is sent.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

namespace mflist {

/// Two blocks that take turns: one is filled while the other is written.
/// A listing of one block is written at its end by the caller's thread alone.
class BlockOutput {
 public:
  /// Blocks of up to `size` bytes, for the stream given with to().
  explicit BlockOutput(std::size_t size);
  /// Writes what was sent and waits for it; the block being filled is dropped.
  ~BlockOutput();
  BlockOutput(const BlockOutput&) = delete;
  BlockOutput& operator=(const BlockOutput&) = delete;

  /// The stream the blocks go to (unbuffered, as main makes it), which stays
  /// owned by the caller. Until it is given, blocks sent are dropped.
  void to(std::FILE* out) { out_ = out; }

  /// The block to fill.
  char* block() const { return filling_; }

  /// Hands the first n bytes of block() to the stream; block() is then a block
  /// free to fill. `last` says no block follows: the writes are then waited for,
  /// the thread has ended and, after a failed write, errno tells why.
  /// A failed write leaves the stream's error flag set, as fwrite does.
  void send(std::size_t n, bool last);

  /// Waits until every block sent so far is written.
  void settle();

 private:
  void start();
  void writeBlocks();

  std::FILE* out_ = nullptr;
  std::size_t size_;
  std::unique_ptr<char[]> first_;
  std::unique_ptr<char[]> second_;  ///< made when the writing thread starts
  char* filling_;

  std::mutex mutex_;
  std::condition_variable changed_;
  const char* sent_ = nullptr;  ///< the block waiting for or in its write
  std::size_t sentSize_ = 0;
  bool ending_ = false;  ///< no block follows the one sent
  bool alone_ = false;   ///< no thread could be started
  int writeError_ = 0;   ///< errno of the thread's last failed write
  std::thread writer_;
};

}  // namespace mflist
