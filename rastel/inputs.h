// The metafiles of a run, known by their file identity, so that no PCX file
// is written over one of them.
#pragma once

#include <set>
#include <string>
#include <utility>

namespace rastel {

/// The files named as metafiles, by device and inode.
class InputFiles {
 public:
  /// Remembers the file at `path`, when it exists.
  void add(const std::string& path);
  /// True when `path` names one of the remembered files (through any name or link).
  bool contains(const std::string& path) const;

 private:
  std::set<std::pair<unsigned long, unsigned long>> files_;
};

}  // namespace rastel
