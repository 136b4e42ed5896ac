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

// The line feeds among the 64 bytes at `p`, and with `dots` the full stops too:
// bit i set when p[i] is one. Sixteen bytes at a time with SSE2, else eight at
// a time in 64-bit words.
template <bool dots>
uint64_t Marks(const char* p) {
#if defined(KELVANE_SSE2)
  const __m128i feed = _mm_set1_epi8('\n');
  const __m128i stop = _mm_set1_epi8('.');
  auto bitsAt = [&](size_t at) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
    __m128i hits = _mm_cmpeq_epi8(bytes, feed);
    if constexpr (dots) hits = _mm_or_si128(hits, _mm_cmpeq_epi8(bytes, stop));
    return uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(hits))};
  };
  return bitsAt(0) | bitsAt(16) << 16 | bitsAt(32) << 32 | bitsAt(48) << 48;
#else
  uint64_t mask = 0;
  for (size_t at = 0; at < kMarkBlock; at += 8) {
    const uint64_t word = cgm::loadWord(p + at);
    uint64_t hits = cgm::bytesEqual(word, '\n');
    if constexpr (dots) hits |= cgm::bytesEqual(word, '.');
    // The top bit of each byte that matches, gathered into the low eight bits.
    mask |= (((hits >> 7) * 0x0102040810204080) >> 56) << at;
  }
  return mask;
#endif
}

// Marks of the block at `at` of `text`; bytes past its end count as neither.
template <bool dots>
uint64_t MarksAt(std::string_view text, size_t at) {
  if (at + kMarkBlock <= text.size()) return Marks<dots>(text.data() + at);
  char block[kMarkBlock] = {};
  std::memcpy(block, text.data() + at, text.size() - at);
  return Marks<dots>(block);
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

bool LineInput::adopt(int fd, bool readsBack, bool mapped) {
  if (!start(fd)) return false;
  patchable_ = readsBack;
  // Nobody else has the file: it can be mapped rather than copied, without a
  // risk of its shrinking under the mapping.
  adopted_ = mapped_ = mapped;
  return rewind();
}

bool LineInput::start(int fd) {
  close();
  fd_ = fd;
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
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
  if (offset_ >= limit_) return false;
  for (;;) {
    const size_t want = static_cast<size_t>(std::min<uint64_t>(kBufferSize, limit_ - offset_));
    ssize_t n = ::read(fd_, buffer_.get(), want);
    if (n > 0) {
      end_ = static_cast<size_t>(n);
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
  bool wholeSoFar = true;
  for (size_t block = 0; wholeSoFar && block < rest.size(); block += kMarkBlock) {
    for (uint64_t feeds = MarksAt<false>(rest, block); feeds != 0; feeds &= feeds - 1) {
      const size_t at = block + static_cast<size_t>(std::countr_zero(feeds));
      wholeSoFar = IsPlainLine({rest.data() + line, at - line});
      if (!wholeSoFar) break;
      last = line;
      ++plain.count;
      line = at + 1;
    }
    // A line without its end within the longest kept is no whole line.
    wholeSoFar = wholeSoFar && block + kMarkBlock - line <= LineInput::kMaxLine + 2;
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
  // The size of an adopted file is known before its first window is mapped.
  struct stat info;
  mapped_ = adopted_ && fstat(fd_, &info) == 0 && S_ISREG(info.st_mode);
  size_ = mapped_ ? static_cast<uint64_t>(info.st_size) : 0;
  return ::lseek(fd_, 0, SEEK_SET) == 0;
}

bool LineInput::patch(uint64_t at, std::string_view bytes) {
  if (fd_ < 0 || !patchable_) return false;
  const ssize_t n = ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(at));
  return n == static_cast<ssize_t>(bytes.size());
}

void LineInput::close() {
  unmapWindow();
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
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
  return fd >= 0 && start(fd);
}

bool LineOutput::start(int fd) {
  fd_ = fd;
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
  used_ = 0;
  failed_ = false;
  long_ = false;
  return true;
}

int LineOutput::release() {
  if (fd_ < 0) return -1;
  if (!flush()) return -1;
  const int fd = fd_;
  fd_ = -1;
  return fd;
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
  bool ok = flush();
  const int error = errno;
  ok = ::close(fd_) == 0 && ok;
  if (!ok && failed_) errno = error;
  fd_ = -1;
  return ok;
}

}  // namespace tw
