// The restructurer's text files: buffered reads and writes through read(2) and
// write(2), every one checked.
#include "tintwork/textfile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "formats/simd.h"
#include "formats/textwrite.h"
#include "formats/words64.h"

#if defined(KELVANE_SSE2)
#include <emmintrin.h>
#endif

namespace tw {

namespace {
constexpr char kCtrlZ = 26;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The length of the text in the file: a Ctrl-Z that is the last byte of the
// file, or followed by nothing but line ends, ends the text; any other Ctrl-Z
// is an ordinary character. A file whose size is unknown is read to its end.
uint64_t TextLength(int fd) {
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) return UINT64_MAX;
  auto at = static_cast<uint64_t>(info.st_size);
  char tail[4096];
  while (at > 0) {
    const auto n = static_cast<size_t>(std::min<uint64_t>(sizeof tail, at));
    const ssize_t got = ::pread(fd, tail, n, static_cast<off_t>(at - n));
    if (got != static_cast<ssize_t>(n)) return UINT64_MAX;  // the reads will tell
    size_t i = n;
    while (i > 0 && IsLineEnd(tail[i - 1])) --i;
    if (i > 0) return tail[i - 1] == kCtrlZ ? at - n + i - 1 : static_cast<uint64_t>(info.st_size);
    at -= n;
  }
  return static_cast<uint64_t>(info.st_size);
}

// Bytes judged by one Marks call, one bit of its mask each.
constexpr size_t kMarkBlock = 64;

// The bytes among the 64 at `p` that are `first` or `second`: bit i set when
// p[i] is one. Sixteen bytes at a time with SSE2, else eight at a time in
// 64-bit words.
template <char first, char second = first>
uint64_t Marks(const char* p) {
#if defined(KELVANE_SSE2)
  const __m128i one = _mm_set1_epi8(first);
  const __m128i other = _mm_set1_epi8(second);
  auto bitsAt = [&](size_t at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    __m128i hits = _mm_cmpeq_epi8(bytes, one);
    if constexpr (second != first) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, other));
    return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(hits))};
  };
  return bitsAt(0) | bitsAt(16) << 16 | bitsAt(32) << 32 | bitsAt(48) << 48;
#else
  uint64_t mask = 0;
  for (size_t at = 0; at < kMarkBlock; at += 8) {
    const uint64_t word = cgm::loadWord(p + at);
    uint64_t hits = cgm::bytesEqual(word, first);
    if constexpr (second != first) hits |= cgm::bytesEqual(word, second);
    // The top bit of each byte that matches, gathered into the low eight bits.
    mask |= (((hits >> 7) * 0x0102040810204080) >> 56) << at;
  }
  return mask;
#endif
}

// The 64 bytes at `at` of `text`, in place or (at its end) copied into `block`
// behind which zeros follow: no byte past the text's end is any mark.
const char* BlockAt(std::string_view text, size_t at, char (&block)[kMarkBlock]) {
  if (at + kMarkBlock <= text.size()) return text.data() + at;
  std::memset(block, 0, sizeof block);
  std::memcpy(block, text.data() + at, text.size() - at);
  return block;
}

// Line feeds and full stops (`dots`) of the block at `at` of `text`.
template <bool dots>
uint64_t MarksAt(std::string_view text, size_t at) {
  char block[kMarkBlock];
  const char* p = BlockAt(text, at, block);
  return dots ? Marks<'\n', '.'>(p) : Marks<'\n'>(p);
}

// True when the line (the text before its LF) is one that read yields as it
// stands and write gives back byte for byte: it ends in CR and keeps at most
// LineInput::kMaxLine characters before that.
bool IsPlainLine(std::string_view line) {
  return !line.empty() && line.back() == '\r' && line.size() <= LineInput::kMaxLine + 1;
}

// Writes all the bytes, again after an interruption; false (errno set) on an error.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n > 0) {
      data += n;
      size -= static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      return false;
    }
  }
  return true;
}

}  // namespace

LineInput::~LineInput() { close(); }

bool LineInput::open(const std::string& path) {
  close();
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  // A folder opens for reading here but is no text file: access denied.
  struct stat info;
  if (fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
    ::close(fd);
    errno = EISDIR;
    return false;
  }
  if (!start(fd)) return false;
  limit_ = TextLength(fd_);
  return true;
}

bool LineInput::adopt(int fd, bool readsBack, bool mapped, const InputRange& rest) {
  InputRange kept;
  if (rest.fd >= 0) {
    // Only this input's own bytes can follow: its descriptor stays open for them.
    if (rest.fd != fd_ || rest_.fd >= 0) {
      ::close(fd);
      errno = EINVAL;
      return false;
    }
    kept = rest;
    fd_ = -1;
  }
  if (!start(fd)) return false;
  rest_ = kept;
  patchable_ = readsBack;
  // Nobody else has the file: it can be mapped rather than copied, without a
  // risk of its shrinking under the mapping.
  adopted_ = mapped_ = mapped;
  return rewind();
}

InputRange LineInput::rangeFrom(uint64_t from) const {
  if (fd_ < 0 || adopted_ || rest_.fd >= 0 || limit_ == UINT64_MAX || from > tell()) return {};
  return {fd_, from, tell()};
}

bool LineInput::start(int fd) {
  close();
  fd_ = fd;
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  failed_ = false;
  // A file this program wrote holds text only: a Ctrl-Z in it is a character.
  limit_ = UINT64_MAX;
  return rewind();
}

void LineInput::unmapWindow() {
  if (window_ != nullptr) ::munmap(window_, windowLength_);
  window_ = nullptr;
}

bool LineInput::fill() {
  if (pos_ < end_) return true;
  if (mapped_) {
    unmapWindow();
    pos_ = end_ = 0;
    // The rest after the file's own bytes is read.
    if (offset_ >= size_ && rest_.fd >= 0) mapped_ = false;
  }
  if (mapped_) {
    if (offset_ >= size_) return false;
    const auto length = static_cast<size_t>(std::min<uint64_t>(kMapWindow, size_ - offset_));
    void* at = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd_,
                      static_cast<off_t>(offset_));
    if (at != MAP_FAILED) {
      window_ = at;
      windowLength_ = length;
      data_ = static_cast<const char*>(at);
      end_ = length;
      offset_ += length;
      return true;
    }
    // A file that cannot be mapped is read.
    mapped_ = false;
    if (::lseek(fd_, static_cast<off_t>(offset_), SEEK_SET) < 0) {
      failed_ = true;
      return false;
    }
  }
  pos_ = end_ = 0;
  data_ = buffer_.get();
  return readMore();
}

bool LineInput::readMore() {
  // With a rest: the file's own bytes, then the rest's, each up to its end.
  const bool inRest = rest_.fd >= 0 && offset_ >= size_;
  const uint64_t end = rest_.fd < 0 ? limit_ : inRest ? size_ + (rest_.to - rest_.from) : size_;
  if (offset_ >= end || end_ == kBufferSize) return false;
  const size_t want = static_cast<size_t>(std::min<uint64_t>(kBufferSize - end_, end - offset_));
  for (;;) {
    const ssize_t n = inRest ? ::pread(rest_.fd, buffer_.get() + end_, want,
                                       static_cast<off_t>(rest_.from + (offset_ - size_)))
                             : ::read(fd_, buffer_.get() + end_, want);
    if (n > 0) {
      end_ += static_cast<size_t>(n);
      offset_ += static_cast<uint64_t>(n);
      return true;
    }
    if (n == 0) return false;
    if (errno != EINTR) {
      failed_ = true;
      return false;
    }
  }
}

bool LineInput::topUp() {
  const size_t kept = end_ - pos_;
  if (mapped_ || !buffered() || data_ != buffer_.get() || kept > kMaxLine + 1 ||
      std::memchr(data_ + pos_, '\n', kept) != nullptr) {
    return false;
  }
  std::memmove(buffer_.get(), data_ + pos_, kept);
  pos_ = 0;
  end_ = kept;
  return readMore();
}

bool LineInput::atEndOfBuffer() {
  if (ended_ || fd_ < 0) return true;
  if (!fill()) ended_ = true;
  return ended_;
}

void LineInput::readAcrossBuffers(std::string& line, size_t limit) {
  if (atEnd()) {
    line.clear();
    return;
  }
  line.clear();
  size_t length = 0;  // characters of the line, kept or not
  bool lineEnd = false, sawLf = false;
  while (!lineEnd && fill()) {
    const char* start = data_ + pos_;
    size_t avail = end_ - pos_;
    const void* lf = std::memchr(start, '\n', avail);
    size_t n = lf != nullptr ? static_cast<size_t>(static_cast<const char*>(lf) - start) : avail;
    if (length <= limit) line.append(start, std::min(n, limit + 1 - length));
    length += n;
    pos_ += n + (lf != nullptr ? 1 : 0);
    if (lf != nullptr) lineEnd = sawLf = true;
  }
  if (!lineEnd) ended_ = true;  // the end of the file ends the last line
  // A CR directly before the line end belongs to the line end.
  if (sawLf && length <= limit + 1 && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > limit) line.resize(limit);
}

void CodeKeys::addCode(int code) {
  std::string field = std::to_string(code);
  if (field.size() < 3) field.insert(0, 3 - field.size(), ' ');
  add(field);
}

namespace {

constexpr std::string_view kCodeText = ".code ";

// True when a line (without its CR LF) that holds one full stop, at its start,
// is a code line that `passOver` lets through.
bool PassesOver(const CodeKeys& passOver, std::string_view line) {
  return line.starts_with(kCodeText) &&
         !passOver.has(CodeKeys::key(line.substr(kCodeText.size(), 3)));
}

}  // namespace

LineInput::PlainLines LineInput::readPlainLines(const CodeKeys* passOver) {
  PlainLines plain;
  if (!buffered()) return plain;
  const std::string_view rest(data_ + pos_, end_ - pos_);
  size_t line = 0;  // where the line being looked at begins
  size_t last = 0;  // where the last plain line found begins
  // A block at a time, one search answers both questions: where each line
  // ends, and whether it holds a full stop before that.
  bool plainSoFar = true;
  bool codeLine = false;  // the line holds one full stop, at its start
  for (size_t block = 0; plainSoFar && block < rest.size(); block += kMarkBlock) {
    for (uint64_t marks = MarksAt<true>(rest, block); marks != 0; marks &= marks - 1) {
      const size_t at = block + static_cast<size_t>(std::countr_zero(marks));
      if (rest[at] == '.') {
        // A code line may pass: its full stop is its first character, and the only one.
        plainSoFar = passOver != nullptr && at == line && !codeLine;
        if (!plainSoFar) break;
        codeLine = true;
        continue;
      }
      const std::string_view text(rest.data() + line, at - line);
      plainSoFar = IsPlainLine(text) &&
                   (!codeLine || PassesOver(*passOver, text.substr(0, text.size() - 1)));
      if (!plainSoFar) break;
      codeLine = false;
      last = line;
      ++plain.count;
      line = at + 1;
    }
  }
  plain.bytes = rest.substr(0, line);
  // The last line without its CR LF.
  if (plain.count > 0) plain.last = rest.substr(last, line - last - 2);
  pos_ += line;
  return plain;
}

LineInput::PlainLines LineInput::readWholeLines() {
  PlainLines plain;
  if (!buffered()) return plain;
  const std::string_view rest(data_ + pos_, end_ - pos_);
  size_t line = 0, last = 0;
  uint64_t returnBefore = 0;  // bit 0: the byte before the block is a CR
  for (size_t block = 0; block < rest.size(); block += kMarkBlock) {
    char copy[kMarkBlock];
    const char* bytes = BlockAt(rest, block, copy);
    const uint64_t feeds = Marks<'\n'>(bytes);
    const uint64_t returns = Marks<'\r'>(bytes);
    if (feeds != 0) {
      // Every line that ends in the block is whole when each line feed has a CR
      // before it and the first line is short enough: the others are shorter
      // than a block.
      const size_t first = block + static_cast<size_t>(std::countr_zero(feeds));
      if ((feeds & ~(returns << 1 | returnBefore)) != 0 || first - line > LineInput::kMaxLine + 1) {
        // One of them is not: the lines before it are taken.
        for (uint64_t each = feeds; each != 0; each &= each - 1) {
          const size_t at = block + static_cast<size_t>(std::countr_zero(each));
          if (!IsPlainLine({rest.data() + line, at - line})) break;
          last = line;
          ++plain.count;
          line = at + 1;
        }
        break;
      }
      const size_t lastFeed = block + 63 - static_cast<size_t>(std::countl_zero(feeds));
      // The last line begins behind the line feed before its own.
      const uint64_t earlier = feeds & ~(uint64_t{1} << (lastFeed - block));
      last = earlier != 0 ? block + 64 - static_cast<size_t>(std::countl_zero(earlier)) : line;
      plain.count += std::popcount(feeds);
      line = lastFeed + 1;
    }
    returnBefore = returns >> 63;
    // A line without its end within the longest kept is no whole line.
    if (block + kMarkBlock - line > LineInput::kMaxLine + 2) break;
  }
  plain.bytes = rest.substr(0, line);
  if (plain.count > 0) plain.last = rest.substr(last, line - last - 2);
  pos_ += line;
  return plain;
}

bool LineInput::rewind() {
  if (fd_ < 0) return false;
  unmapWindow();
  ended_ = false;
  pos_ = end_ = 0;
  offset_ = 0;
  // The size of an adopted file is known before its first window is mapped,
  // and before its rest is read.
  struct stat info;
  const bool sized = adopted_ && fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
  mapped_ = sized;
  size_ = sized ? static_cast<uint64_t>(info.st_size) : 0;
  if (rest_.fd >= 0 && !sized && fstat(fd_, &info) == 0)
    size_ = static_cast<uint64_t>(info.st_size);
  return ::lseek(fd_, 0, SEEK_SET) == 0;
}

bool LineInput::patch(uint64_t at, std::string_view bytes) {
  if (fd_ < 0 || !patchable_ || (rest_.fd >= 0 && at + bytes.size() > size_)) return false;
  const ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(at));
  return n == static_cast<ssize_t>(bytes.size());
}

void LineInput::close() {
  unmapWindow();
  if (fd_ >= 0) ::close(fd_);
  if (rest_.fd >= 0) ::close(rest_.fd);
  fd_ = -1;
  rest_ = {};
  patchable_ = adopted_ = mapped_ = false;
  pos_ = end_ = 0;
  ended_ = true;
}

LineOutput::~LineOutput() {
  if (fd_ >= 0) ::close(fd_);
}

bool LineOutput::create(const std::string& path) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // Opened without waiting and without emptying it first: a FIFO or a device
  // in its place is refused untouched, and the open never blocks.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) {
    if (errno == ENXIO) errno = EACCES;  // a FIFO that nobody reads
    return false;
  }
  struct stat info;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    errno = EACCES;
    return false;
  }
  // An empty file is not truncated: on ext4 a truncation to nothing makes the close
  // start writing the file to disk at once, and removing it then waits for the disk.
  if ((info.st_size != 0 && ::ftruncate(fd, 0) != 0) ||
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    const int error = errno;
    ::close(fd);
    errno = error;
    return false;
  }
  intermediate_ = false;
  return start(fd);
}

bool LineOutput::createIntermediate(const std::string& folder) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  // A file without a name: nothing of it is left behind, however the run ends.
  int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
    // A file system without unnamed files: a named one, unlinked at once.
    std::string name = folder + "/tintwork-XXXXXX";
    fd = mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0) ::unlink(name.c_str());
  }
  intermediate_ = true;
  return fd >= 0 && start(fd);
}

bool LineOutput::start(int fd) {
  fd_ = fd;
  if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferSize);
  used_ = 0;
  failed_ = false;
  long_ = false;
  deferred_ = {};
  return true;
}

int LineOutput::release(InputRange* rest) {
  if (fd_ < 0) return -1;
  if (rest != nullptr) {
    *rest = deferred_;
    deferred_ = {};
  }
  if (!writeDeferred() || !flush()) return -1;
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

bool LineOutput::defer(const InputRange& range) {
  if (fd_ < 0 || failed_ || !intermediate_ || deferred_.fd >= 0 || range.fd < 0) return false;
  deferred_ = range;
  return true;
}

bool LineOutput::writeDeferred() {
  if (deferred_.fd < 0) return true;
  const InputRange range = deferred_;
  deferred_ = {};
  if (!flush()) return false;
  // Read back through the buffer, as many times as it takes.
  for (uint64_t at = range.from; at < range.to;) {
    const auto want = static_cast<size_t>(std::min<uint64_t>(kBufferSize, range.to - at));
    const ssize_t n = ::pread(range.fd, buffer_.get(), want, static_cast<off_t>(at));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // The input was cut meanwhile: no success without its bytes.
      failed_ = true;
      error_ = n < 0 ? errno : EIO;
      errno = error_;
      return false;
    }
    used_ = static_cast<size_t>(n);
    at += used_;
    if (!flush()) return false;
  }
  return true;
}

bool LineOutput::flush() {
  if (!failed_ && !WriteAll(fd_, buffer_.get(), used_)) {
    failed_ = true;
    error_ = errno;
  }
  used_ = 0;
  if (failed_) errno = error_;
  return !failed_;
}

bool LineOutput::writeAcrossBuffers(std::string_view text) {
  if (fd_ < 0) return false;
  if (!writeDeferred()) return false;
  if (failed_) {
    errno = error_;
    return false;
  }
  if (used_ + text.size() + cgm::kLineEnd.size() > kBufferSize && !flush()) return false;
  if (text.size() + cgm::kLineEnd.size() > kBufferSize) {
    // A line longer than the buffer goes out by itself.
    used_ = 0;
    if (!WriteAll(fd_, text.data(), text.size())) {
      failed_ = true;
      error_ = errno;
      return false;
    }
    text = {};
  }
  std::memcpy(buffer_.get() + used_, text.data(), text.size());
  used_ += text.size();
  std::memcpy(buffer_.get() + used_, cgm::kLineEnd.data(), cgm::kLineEnd.size());
  used_ += cgm::kLineEnd.size();
  return true;
}

bool LineOutput::writeLinesAcrossBuffers(std::string_view lines) {
  if (fd_ < 0) return false;
  if (!writeDeferred()) return false;
  if (!failed_ && lines.size() >= kDirect) {
    // Many lines at once: what is buffered goes first, then the lines themselves.
    if (flush() && !WriteAll(fd_, lines.data(), lines.size())) {
      failed_ = true;
      error_ = errno;
    }
    if (failed_) errno = error_;
    return !failed_;
  }
  // The buffer is filled up and handed to the file as often as it takes.
  while (!failed_ && !lines.empty()) {
    if (used_ == kBufferSize && !flush()) break;
    const size_t n = std::min(lines.size(), kBufferSize - used_);
    std::memcpy(buffer_.get() + used_, lines.data(), n);
    used_ += n;
    lines.remove_prefix(n);
  }
  if (failed_) errno = error_;
  return !failed_;
}

bool LineOutput::close() {
  if (fd_ < 0) return true;
  bool ok = writeDeferred() && flush();
  const int error = errno;
  ok = ::close(fd_) == 0 && ok;
  if (!ok && failed_) errno = error;
  fd_ = -1;
  return ok;
}

}  // namespace tw
