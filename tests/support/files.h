// Scratch folders and whole-file helpers for tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kt {

/// A fresh folder below the system's temporary folder, removed with its contents on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  /// The folder itself.
  const std::string& path() const { return path_; }
  /// A name inside the folder.
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

/// The whole file as bytes; empty when it cannot be read.
std::string readFile(const std::string& path);

/// Writes the bytes as the whole file.
void writeFile(const std::string& path, const std::string& bytes);

/// True when the path names an existing file or folder.
bool exists(const std::string& path);

/// Bytes from a list of values 0..255, for building binary fixtures.
std::string bytes(std::initializer_list<int> values);

/// Joins lines with CR LF after each, as the suite writes text files.
std::string crlf(const std::vector<std::string>& lines);

/// Splits text at LF, dropping a CR before it; a last line without LF is kept.
std::vector<std::string> lines(const std::string& text);

}  // namespace kt
