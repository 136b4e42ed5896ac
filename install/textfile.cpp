// Text files on the DOS services, one line at a time.
#include "install/textfile.h"

#include "install/installer.h"

namespace install {
namespace {

constexpr int kEndOfText = 26;  // Ctrl-Z
constexpr size_t kWriteBuffer = 512;

}  // namespace

LineReader::LineReader(std::string_view dosPath) : name_(dosPath) {
  check(file_.open(dosPath), "cannot open", name_);
}

int LineReader::nextByte() {
  if (ended_) return -1;
  if (pos_ == size_) {
    check(file_.read(buffer_, sizeof buffer_, size_), "cannot read", name_);
    pos_ = 0;
    if (size_ == 0) {
      ended_ = true;
      return -1;
    }
  }
  unsigned char c = static_cast<unsigned char>(buffer_[pos_++]);
  if (c == kEndOfText) {
    ended_ = true;
    return -1;
  }
  return c;
}

bool LineReader::readLine(std::string& line) {
  line.clear();
  int c = nextByte();
  if (c < 0) return false;
  for (; c >= 0 && c != '\n'; c = nextByte())
    if (line.size() < kLineLength + 1) line.push_back(static_cast<char>(c));
  // A CR before the LF belongs to the line end, unless it is past the 255th character.
  if (c == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
  if (line.size() > kLineLength) line.resize(kLineLength);
  return true;
}

LineWriter::LineWriter(std::string_view dosPath) : name_(dosPath) {
  check(file_.create(dosPath), "cannot create", name_);
}

void LineWriter::writeLine(std::string_view line) {
  buffer_.append(line).append("\r\n");
  if (buffer_.size() >= kWriteBuffer) flush();
}

void LineWriter::flush() {
  size_t put = 0;
  check(file_.write(buffer_.data(), buffer_.size(), put), "cannot write", name_);
  if (put < buffer_.size()) check(dos::kWriteFault, "disk full writing", name_);
  buffer_.clear();
}

void LineWriter::close() {
  flush();
  check(file_.close(), "cannot close", name_);
}

}  // namespace install
