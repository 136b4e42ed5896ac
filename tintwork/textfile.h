// The restructurer's text files: streamed line by line, read with CR LF or LF,
// written with CR LF, every read and write checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace tw {

/// The input text file: lines of at most 255 characters (the rest of a longer
/// line is skipped), CR LF or LF, ended by the end of the file or by a Ctrl-Z
/// that is the file's last byte (line ends may follow it).
class LineInput {
 public:
  /// Longest line kept.
  static constexpr size_t kMaxLine = 255;
  /// Longest Metafile Description line kept: a full line with a format tag
  /// (a blank and twelve characters) behind it.
  static constexpr size_t kMaxDescription = kMaxLine + 13;
  LineInput() = default;
  ~LineInput();
  LineInput(const LineInput&) = delete;
  LineInput& operator=(const LineInput&) = delete;
  /// Opens the file for reading; false (errno set) when it cannot be opened.
  bool open(const std::string& path);
  /// Takes over an open file (an intermediate file just written) and reads it
  /// from its first line; false (errno set) when it cannot be rewound.
  bool adopt(int fd);
  /// True at the end of the text.
  bool atEnd();
  /// Reads the next line into `line`; at the end it yields an empty line.
  void read(std::string& line) { read(line, kMaxLine); }
  /// Reads the next line keeping at most `limit` characters of it.
  void read(std::string& line, size_t limit);
  /// Goes back to the first line.
  bool rewind();
  /// Closes the file.
  void close();
  /// True once a read failed with an I/O error.
  bool failed() const { return failed_; }

 private:
  /// Refills the buffer when it is used up; false at the end of the file.
  bool fill();
  static constexpr size_t kBufferSize = 1 << 16;
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  size_t pos_ = 0, end_ = 0;  // unread bytes of the buffer
  uint64_t offset_ = 0;       // bytes of the file read into the buffer so far
  uint64_t limit_ = 0;        // length of the text: the file, less a final Ctrl-Z
  bool ended_ = false;
  bool failed_ = false;
};

/// The output text file: every line is written with CR LF.
class LineOutput {
 public:
  LineOutput() = default;
  ~LineOutput();
  LineOutput(const LineOutput&) = delete;
  LineOutput& operator=(const LineOutput&) = delete;
  /// Creates (or empties) the file; false (errno set) when it cannot. A name
  /// that leads to anything but a regular file (a FIFO, a device, a folder) is
  /// refused untouched, with access denied.
  bool create(const std::string& path);
  /// Creates an intermediate file in the folder: it has no name, so that it
  /// vanishes with its last descriptor whatever ends the run; false (errno set).
  bool createIntermediate(const std::string& folder);
  /// Flushes the file and hands its descriptor over (to LineInput::adopt);
  /// -1 (errno set) when a buffered write failed.
  int release();
  /// Writes the text and a line end; false on a write error.
  bool write(std::string_view text);
  /// Flushes and closes; false when a buffered write failed.
  bool close();

 private:
  /// Hands the buffered bytes to the file; false (errno set) on a write error.
  bool flush();
  /// Starts writing into the open file.
  bool start(int fd);
  static constexpr size_t kBufferSize = 1 << 16;
  int fd_ = -1;
  std::unique_ptr<char[]> buffer_;
  size_t used_ = 0;
  bool failed_ = false;
  int error_ = 0;  // errno of the first failed write
};

}  // namespace tw
