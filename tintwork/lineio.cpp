// Line primitives of the restructurer: streamed text files, counting, progress.
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "formats/textwrite.h"
#include "tintwork/state.h"

namespace tw {

namespace {
constexpr int kCtrlZ = 26;
constexpr size_t kBufferSize = 1 << 16;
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
  file_ = std::fopen(path.c_str(), "rb");
  if (file_ == nullptr) return false;
  // A folder opens for reading here but is no text file: access denied.
  struct stat info;
  if (fstat(fileno(file_), &info) == 0 && S_ISDIR(info.st_mode)) {
    std::fclose(file_);
    file_ = nullptr;
    errno = EISDIR;
    return false;
  }
  std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
  ended_ = false;
  failed_ = false;
  return true;
}

bool LineInput::atEnd() {
  if (ended_ || file_ == nullptr) return true;
  int c = std::getc(file_);
  if (c == EOF) {
    if (std::ferror(file_)) failed_ = true;
    ended_ = true;
  } else if (c == kCtrlZ) {
    ended_ = true;
  } else {
    std::ungetc(c, file_);
  }
  return ended_;
}

void LineInput::read(std::string& line, size_t limit) {
  line.clear();
  if (atEnd()) return;
  size_t length = 0;  // characters of the line, kept or not
  int c;
  while ((c = std::getc(file_)) != EOF && c != '\n') {
    if (c == kCtrlZ) {
      ended_ = true;
      break;
    }
    if (length <= limit) line.push_back(static_cast<char>(c));
    ++length;
  }
  if (c == EOF) {
    if (std::ferror(file_)) failed_ = true;
    ended_ = true;
  }
  // A CR directly before the line end belongs to the line end.
  if (c == '\n' && length <= limit + 1 && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > limit) line.resize(limit);
}

bool LineInput::rewind() {
  if (file_ == nullptr) return false;
  ended_ = false;
  return std::fseek(file_, 0, SEEK_SET) == 0;
}

void LineInput::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  ended_ = true;
}

LineOutput::~LineOutput() {
  if (file_ != nullptr) std::fclose(file_);
}

bool LineOutput::create(const std::string& path) {
  if (file_ != nullptr) std::fclose(file_);
  file_ = std::fopen(path.c_str(), "wb");
  if (file_ == nullptr) return false;
  std::setvbuf(file_, nullptr, _IOFBF, kBufferSize);
  return true;
}

bool LineOutput::write(std::string_view text) {
  if (file_ == nullptr) return false;
  std::fwrite(text.data(), 1, text.size(), file_);
  std::fwrite(cgm::kLineEnd.data(), 1, cgm::kLineEnd.size(), file_);
  return !std::ferror(file_);
}

bool LineOutput::close() {
  if (file_ == nullptr) return true;
  bool ok = !std::ferror(file_);
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  return ok;
}

bool AtEnd(State& s) {
  const bool end = s.in.atEnd();
  if (s.in.failed()) RuntimeError(100, "reading tempcgm.txt");
  return end;
}

void ReadLine(State& s) {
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

std::string ReadValueField(State& s) {
  ReadLine(s);
  Count(s);
  std::string_view field = std::string_view(s.line).substr(0, 7);
  while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
  return std::string(field);
}

std::string ReadTrimmedLine(State& s) {
  ReadLine(s);
  Count(s);
  std::string_view rest = s.line;
  while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  return std::string(rest);
}

bool HasCode(std::string_view line, int code) {
  std::string text = ".code ";
  cgm::appendInt(text, code, 3);
  return line.find(text) != std::string_view::npos;
}

void CopyRemainingLines(State& s) {
  while (!AtEnd(s)) {
    ReadLine(s);
    WriteLine(s);
    CountLine(s);
  }
}

}  // namespace tw
