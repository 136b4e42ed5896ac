// Running the built mfbuild on text and reading back the metafile it wrote.
#pragma once

#include <string>
#include <vector>

#include "support/files.h"
#include "support/run.h"

namespace mfbuildtest {

/// What one run of mfbuild left behind.
struct Built {
  int exitCode = -1;
  std::string bytes;     ///< the metafile written
  std::string err;       ///< standard error
  bool created = false;  ///< the output exists after the run
};

/// Runs mfbuild on the text fed through standard input.
inline Built buildText(const std::string& text) {
  kt::TempDir dir;
  std::string out = dir / "out.cgm";
  kt::RunOptions options;
  options.input = text;
  kt::RunResult r = kt::run({kt::bin("mfbuild"), out}, options);
  return {r.exitCode, kt::readFile(out), r.err, kt::exists(out)};
}

/// Runs mfbuild on lines joined with CR LF.
inline Built buildLines(const std::vector<std::string>& lines) {
  return buildText(kt::crlf(lines));
}

/// Bytes from hexadecimal digits; blanks between them are ignored.
inline std::string hex(const std::string& digits) {
  std::string out;
  int pending = -1;
  for (char c : digits) {
    int v = c >= '0' && c <= '9'   ? c - '0'
            : c >= 'a' && c <= 'f' ? c - 'a' + 10
            : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                   : -1;
    if (v < 0) continue;
    if (pending < 0) {
      pending = v;
    } else {
      out.push_back(static_cast<char>(pending * 16 + v));
      pending = -1;
    }
  }
  return out;
}

/// The bytes as spaced hexadecimal pairs, for readable failure messages.
inline std::string toHex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

}  // namespace mfbuildtest
