// Text files on the DOS services, one line at a time: lines end in CR LF or LF
// when read and in CR LF when written; a Ctrl-Z ends the text.
#pragma once

#include <string>
#include <string_view>

#include "platform/dosdrive/dosdrive.h"

namespace install {

/// The longest line kept; the rest of a longer line is dropped.
inline constexpr size_t kLineLength = 255;

/// Reads a text file line by line; file errors stop the installer.
class LineReader {
 public:
  /// Opens the file for reading.
  explicit LineReader(std::string_view dosPath);
  /// The next line, at most 255 characters; false at the end of the text.
  bool readLine(std::string& line);

 private:
  int nextByte();
  std::string name_;
  dos::File file_;
  char buffer_[512];
  size_t size_ = 0, pos_ = 0;
  bool ended_ = false;
};

/// Writes a text file line by line; file errors, a full disk among them, stop the installer.
class LineWriter {
 public:
  /// Creates the file, emptying an existing one.
  explicit LineWriter(std::string_view dosPath);
  /// Writes the line and CR LF.
  void writeLine(std::string_view line);
  /// Writes what is buffered and closes the file.
  void close();

 private:
  void flush();
  std::string name_;
  dos::File file_;
  std::string buffer_;
};

}  // namespace install
