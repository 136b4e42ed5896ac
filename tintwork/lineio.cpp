// Line primitives of the restructurer: streamed text files, counting, progress.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "formats/textwrite.h"
#include "tintwork/state.h"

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

RuntimeErrorHandler runtimeErrorHandler = nullptr;
}  // namespace

void SetRuntimeErrorHandler(RuntimeErrorHandler handler) { runtimeErrorHandler = handler; }

void RuntimeError(int code, std::string_view place) {
  std::fflush(stdout);
  std::fprintf(stderr, "Runtime error %d at %.*s\n", code, static_cast<int>(place.size()),
               place.data());
  if (runtimeErrorHandler != nullptr) runtimeErrorHandler(code);
  std::exit(code);
}

int ErrorNumber(int e) {
  switch (e) {
    case ENOENT:
      return 2;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return 3;
    case EMFILE:
    case ENFILE:
      return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case EBUSY:
      return 5;
    case EXDEV:
      return 17;
    case ENOSPC:
    case EFBIG:
    case EDQUOT:
      return 101;
    case EIO:
      return 100;
    default:
      return 101;
  }
}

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
  return adopt(fd);
}

bool LineInput::adopt(int fd) {
  close();
  fd_ = fd;
  if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferSize);
  failed_ = false;
  if (!rewind()) return false;
  limit_ = TextLength(fd_);
  return true;
}

bool LineInput::fill() {
  if (pos_ < end_) return true;
  pos_ = end_ = 0;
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

bool LineInput::atEnd() {
  if (ended_ || fd_ < 0) return true;
  if (!fill()) ended_ = true;
  return ended_;
}

void LineInput::read(std::string& line, size_t limit) {
  line.clear();
  if (atEnd()) return;
  size_t length = 0;  // characters of the line, kept or not
  bool lineEnd = false, sawLf = false;
  while (!lineEnd && fill()) {
    const char* start = buffer_.get() + pos_;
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

bool LineInput::rewind() {
  if (fd_ < 0) return false;
  ended_ = false;
  pos_ = end_ = 0;
  offset_ = 0;
  return ::lseek(fd_, 0, SEEK_SET) == 0;
}

void LineInput::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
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
  if (::ftruncate(fd, 0) != 0 || fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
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
  for (size_t done = 0; done < used_ && !failed_;) {
    ssize_t n = ::write(fd_, buffer_.get() + done, used_ - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno != EINTR) {
      failed_ = true;
      error_ = errno;
    }
  }
  used_ = 0;
  if (failed_) errno = error_;
  return !failed_;
}

bool LineOutput::write(std::string_view text) {
  if (fd_ < 0) return false;
  if (failed_) {
    errno = error_;
    return false;
  }
  if (used_ + text.size() + cgm::kLineEnd.size() > kBufferSize && !flush()) return false;
  if (text.size() + cgm::kLineEnd.size() > kBufferSize) {
    // A line longer than the buffer goes out by itself.
    used_ = 0;
    for (size_t done = 0; done < text.size();) {
      ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
      if (n > 0) {
        done += static_cast<size_t>(n);
      } else if (n < 0 && errno != EINTR) {
        failed_ = true;
        error_ = errno;
        return false;
      }
    }
    text = {};
  }
  std::memcpy(buffer_.get() + used_, text.data(), text.size());
  used_ += text.size();
  std::memcpy(buffer_.get() + used_, cgm::kLineEnd.data(), cgm::kLineEnd.size());
  used_ += cgm::kLineEnd.size();
  return true;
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

bool AtEnd(State& s) {
  const bool end = s.in.atEnd();
  if (s.in.failed()) RuntimeError(100, "reading tempcgm.txt");
  return end;
}

void ReadLine(State& s) {
  // A tagged description is longer than other lines: every pass that copies it
  // keeps its tag.
  if (HasCode(s.line, 102)) {
    ReadDescriptionLine(s);
    return;
  }
  s.in.read(s.line);
  if (s.in.failed()) RuntimeError(100, "reading tempcgm.txt");
}

void ReadDescriptionLine(State& s) {
  s.in.read(s.line, LineInput::kMaxDescription);
  if (s.in.failed()) RuntimeError(100, "reading tempcgm.txt");
}

void WriteLine(State& s) { WriteLine(s, s.line); }

void WriteLine(State& s, std::string_view text) {
  if (!s.out.write(text)) RuntimeError(ErrorNumber(errno), "writing newcgm.txt");
}

void WriteValue(State& s, std::string_view value) {
  if (value.size() >= 7) {
    WriteLine(s, value);
    return;
  }
  std::string padded(7 - value.size(), ' ');
  padded += value;
  WriteLine(s, padded);
}

void Count(State& s) {
  if (s.inPass2 != 0) {
    ++s.pass2Count;
  } else {
    ++s.pass1Count;
  }
}

void ShowProgress(State& s) {
  if (s.inPass2 == 0) {
    if (s.display != nullptr) s.display->showCount(s.pass1Count);
    return;
  }
  // Lines read in pass 2 against lines read in pass 1, truncated toward zero.
  s.percent = s.pass1Count == 0 ? 0
                                : static_cast<long>(static_cast<double>(s.pass2Count) /
                                                    static_cast<double>(s.pass1Count) * 100.0);
  if (s.display != nullptr) s.display->showPercent(s.percent);
}

void CountLine(State& s) {
  Count(s);
  ShowProgress(s);
}

std::string ReadTrimmedLine(State& s) {
  ReadLine(s);
  Count(s);
  std::string_view rest = s.line;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return std::string(rest);
}

bool HasCode(std::string_view line, int code) {
  // ".code " and the code right-aligned in three columns, built once per call
  // on the stack: this runs for every line of every pass.
  char text[32] = ".code ";
  size_t n = 6, digits = 0;
  char reversed[16];
  for (unsigned v = static_cast<unsigned>(code < 0 ? -code : code); digits == 0 || v != 0;
       v /= 10) {
    reversed[digits++] = static_cast<char>('0' + v % 10);
  }
  if (code < 0) reversed[digits++] = '-';
  for (size_t pad = digits; pad < 3; ++pad) text[n++] = ' ';
  while (digits > 0) text[n++] = reversed[--digits];
  return line.find(std::string_view(text, n)) != std::string_view::npos;
}

void CopyRemainingLines(State& s) {
  while (!AtEnd(s)) {
    ReadLine(s);
    WriteLine(s);
    CountLine(s);
  }
}

}  // namespace tw
