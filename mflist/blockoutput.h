// The listing's output: blocks of text handed to the stream, from a thread of
// its own once there is more than one block, so that the lister fills the next
// blocks while the earlier ones are written. The thread is not seen from
// outside: the signals that end the program from without go to the program's
// own thread, a failed write leaves the stream's error flag and errno as a
// write of the caller's would, and every byte is written when the last block
// is sent.
#pragma once

#include <array>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

namespace mflist {

/// A ring of blocks: the caller fills one while the thread writes the ones sent
/// before it, in order. With several blocks queued the writing thread never
/// waits for the filler, and a late wake-up of either costs nothing. A listing
/// of one block is written at its end by the caller's thread alone.
class BlockOutput {
 public:
  /// Blocks in the ring once the writing thread runs.
  static constexpr std::size_t kBlocks = 4;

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
  char* block() const { return blocks_[filling_].get(); }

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
  std::array<std::unique_ptr<char[]>, kBlocks> blocks_;  ///< all but the first made by start()
  std::size_t filling_ = 0;                              ///< the block being filled

  std::mutex mutex_;
  std::condition_variable written_;  ///< a block was written: one is free again
  std::condition_variable queued_;   ///< a block was sent
  std::array<std::size_t, kBlocks> sizes_{};
  std::size_t queuedBlocks_ =
      0;  ///< blocks sent and not yet written, the one in its write among them
  std::size_t lastBlock_ = kBlocks;  ///< the block after which none follows
  bool alone_ = false;               ///< no thread could be started
  int writeError_ = 0;               ///< errno of the thread's last failed write
  std::thread writer_;
};

}  // namespace mflist
