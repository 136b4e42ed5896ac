// The conversion road of the suite, run on real files: scripts/convert, the
// listing of its result, and the elements of a listing.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run.h"

namespace road {

/// A bundled sample metafile.
inline std::string Sample(const std::string& name) { return kt::source("samples/" + name); }

/// The environment that points scripts/convert at the programs of this build.
inline std::string BinEnv() { return std::string("KELVANE_BIN=") + KELVANE_BIN_DIR; }

/// Runs scripts/convert IN TARGET OUT with the keys as its input and extra variables.
inline kt::RunResult Convert(const std::string& in, const std::string& target,
                             const std::string& out, const std::string& keys = "",
                             std::vector<std::string> env = {}) {
  env.push_back(BinEnv());
  kt::RunOptions options;
  options.input = keys;
  options.env = env;
  return kt::run({kt::source("scripts/convert"), in, target, out}, options);
}

/// A metafile listed by mflist: its exit code and its lines.
struct Listing {
  int exitCode = -1;
  std::vector<std::string> lines;
};

/// Lists the metafile into a scratch file and reads the lines back.
inline Listing List(const std::string& metafile) {
  kt::TempDir dir;
  const kt::RunResult r = kt::run({kt::bin("mflist"), metafile, dir / "list.txt"});
  return {r.exitCode, kt::lines(kt::readFile(dir / "list.txt"))};
}

/// Builds a metafile from text lines with mfbuild; its exit code.
inline int Build(const std::vector<std::string>& text, const std::string& metafile) {
  kt::TempDir dir;
  kt::writeFile(dir / "text.txt", kt::crlf(text));
  return kt::run({kt::bin("mfbuild"), metafile, dir / "text.txt"}).exitCode;
}

/// One element of a listing: its code and the data lines up to the next code line.
struct Element {
  int code = 0;
  std::vector<std::string> data;
};

/// The elements of a listing; directive lines other than code lines count as data.
inline std::vector<Element> Elements(const std::vector<std::string>& lines) {
  std::vector<Element> out;
  for (const std::string& line : lines) {
    if (line.rfind(".code ", 0) == 0) {
      out.push_back({std::stoi(line.substr(6, 3)), {}});
    } else if (!out.empty()) {
      out.back().data.push_back(line);
    }
  }
  return out;
}

/// The integers of a data line, separated by blanks and tabs.
inline std::vector<int> Ints(const std::string& line) {
  std::istringstream in(line);
  std::vector<int> values;
  for (int v; in >> v;) values.push_back(v);
  return values;
}

/// The elements of the given code, in order.
inline std::vector<const Element*> All(const std::vector<Element>& elements, int code) {
  std::vector<const Element*> found;
  for (const Element& e : elements) {
    if (e.code == code) found.push_back(&e);
  }
  return found;
}

/// Every integer of an element's data lines.
inline std::vector<int> Values(const Element& e) {
  std::vector<int> values;
  for (const std::string& line : e.data) {
    const auto v = Ints(line);
    values.insert(values.end(), v.begin(), v.end());
  }
  return values;
}

/// The description as the restructurer tags the maker's clip art.
inline std::string Tagged(char marker, const std::string& code) {
  return "Clipharbor Metafile No. 3" + std::string(11, ' ') + "TINTWORK/" + marker + code;
}

}  // namespace road
