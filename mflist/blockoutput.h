// The listing's output: blocks of text handed to the stream, from a thread of
// its own once there is more than one block, so that the lister fills the next
// block while the last one is written.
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
  /// Writes to `out` (unbuffered, as main makes it), which stays owned by the
  /// caller, blocks of up to `size` bytes.
  BlockOutput(std::FILE* out, std::size_t size);
  /// Writes what was sent and waits for it; the block being filled is dropped.
  ~BlockOutput();
  BlockOutput(const BlockOutput&) = delete;
  BlockOutput& operator=(const BlockOutput&) = delete;

  /// The block to fill.
  char* block() const { return filling_; }

  /// Hands the first n bytes of block() to the stream; block() is then a block
  /// free to fill. `last` says no block follows: the writes are then waited for.
  /// A failed write leaves the stream's error flag set, as fwrite does.
  void send(std::size_t n, bool last);

 private:
  void writeBlocks();

  std::FILE* out_;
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
  std::thread writer_;
};

}  // namespace mflist
