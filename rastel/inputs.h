// Files of a run known by their identity (device and inode): the metafiles
// named, so that no PCX file is written over one of them, and the PCX files
// written, so that no later metafile's picture replaces one.
#pragma once

#include <set>
#include <string>
#include <utility>

namespace rastel {

/// A set of files, by device and inode.
class FileSet {
 public:
  /// Remembers the file at `path`, when it exists.
  void add(const std::string& path);
  /// True when `path` names one of the remembered files (through any name or link).
  bool contains(const std::string& path) const;

 private:
  std::set<std::pair<unsigned long, unsigned long>> files_;
};

}  // namespace rastel
