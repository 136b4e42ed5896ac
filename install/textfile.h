// Text files on the DOS services, one line at a time: lines end in CR LF or LF
// when read and in CR LF when written; a Ctrl-Z ends the text.
#pragma once

#include <string>
#include <string_view>

#include "platform/dosdrive/dosdrive.h"

namespace install {

/// Reads a text file line by line; file errors stop the installer.
class LineReader {
 public:
  /// Opens the file for reading.
  explicit LineReader(std::string_view dosPath);
  /// The next line, whole however long; false at the end of the text (the end
  /// of the file, or a Ctrl-Z).
  bool readLine(std::string& line);
  /// After the end of the text, the bytes from the Ctrl-Z on, as they are, a
  /// block at a time; false when none are left.
  bool readRest(std::string& block);

 private:
  int nextByte();
  std::string name_;
  dos::File file_;
  char buffer_[512];
  size_t size_ = 0, pos_ = 0;
  bool ended_ = false;
  bool atCtrlZ_ = false;  // the text ended at a Ctrl-Z, the byte before `pos_`
};

/// Writes a file anew, line by line or in blocks: into a temporary file beside
/// it, which replaces the file only when `close` finds it complete and on the
/// disk. File errors, a full disk among them, stop the installer with the old
/// file whole. A name that is a symbolic link inside the drive is written
/// through: the file it leads to is replaced (beside that file) and the link
/// stays; one that leads out of the drive is refused.
class LineWriter {
 public:
  /// Creates the temporary file.
  explicit LineWriter(std::string_view dosPath);
  /// Removes the temporary file unless `close` put it in place.
  ~LineWriter();
  LineWriter(const LineWriter&) = delete;
  LineWriter& operator=(const LineWriter&) = delete;
  /// Writes the line and CR LF.
  void writeLine(std::string_view line);
  /// Writes the bytes as they are.
  void write(std::string_view bytes);
  /// Writes what is buffered, commits it to the disk and puts the file in place.
  void close();

 private:
  void flush();
  void fail(int error, std::string_view what);
  std::string name_;
  dos::Resolved where_;  // the file replaced, links followed
  std::string temporary_;
  dos::File file_;
  std::string buffer_;
};

}  // namespace install
