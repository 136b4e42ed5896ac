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

// The end is remembered in `ended_`, so once -1 has been returned, later calls return it again
// without reading the file.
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
  // Where char is signed, a byte such as 0xFF would otherwise come out negative, and readLine
  // would take it for the end.
  unsigned char c = static_cast<unsigned char>(buffer_[pos_++]);
  // The Ctrl-Z counts as taken, so `pos_` is at least 1 here; readRest tells its first call from
  // later ones by that.
  if (c == kEndOfText) {
    ended_ = atCtrlZ_ = true;
    return -1;
  }
  return c;
}

bool LineReader::readLine(std::string& line) {
  line.clear();
  int c = nextByte();
  if (c < 0) return false;
  // A last line without LF is still returned, and the next call gives false.
  for (; c >= 0 && c != '\n'; c = nextByte()) line.push_back(static_cast<char>(c));
  if (c == '\n' && !line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

bool LineReader::readRest(std::string& block) {
  block.clear();
  if (!atCtrlZ_) return false;
  if (pos_ > 0) {  // the Ctrl-Z and what followed it in the buffer
    // With 512 bytes read and the Ctrl-Z at index 99, `pos_` is 100 and the block gets 413 bytes.
    block.assign(buffer_ + pos_ - 1, size_ - pos_ + 1);
    pos_ = size_ = 0;
    return true;
  }
  check(file_.read(buffer_, sizeof buffer_, size_), "cannot read", name_);
  block.assign(buffer_, size_);
  size_ = 0;
  return !block.empty();
}

LineWriter::LineWriter(std::string_view dosPath) : name_(dosPath), where_(dos::resolve(dosPath)) {
  check(dos::followLinks(where_), "cannot create", name_);
  check(file_.createTemporary(where_, temporary_), "cannot create", name_);
}

LineWriter::~LineWriter() {
  if (file_.isOpen()) file_.discard(temporary_);
}

void LineWriter::writeLine(std::string_view line) {
  buffer_.append(line).append("\r\n");
  if (buffer_.size() >= kWriteBuffer) flush();
}

void LineWriter::write(std::string_view bytes) {
  buffer_.append(bytes);
  if (buffer_.size() >= kWriteBuffer) flush();
}

void LineWriter::fail(int error, std::string_view what) {
  file_.discard(temporary_);
  check(error, what, name_);
}

void LineWriter::flush() {
  size_t put = 0;
  if (int error = file_.write(buffer_.data(), buffer_.size(), put)) fail(error, "cannot write");
  // A write that takes fewer bytes than asked without an error counts as a full disk.
  if (put < buffer_.size()) fail(dos::kWriteFault, "disk full writing");
  buffer_.clear();
}

// The order matters: the old file is replaced only after the new bytes are written, committed and
// closed without error.
void LineWriter::close() {
  flush();
  if (int error = file_.flush()) fail(error, "cannot write");
  if (int error = file_.close()) {
    dos::deleteFile(temporary_);
    check(error, "cannot write", name_);
  }
  if (int error = dos::replaceFile(temporary_, where_)) {
    dos::deleteFile(temporary_);
    check(error, "cannot replace", name_);
  }
}

}  // namespace install
