/*
 * Pulls the example blocks out of a manual page's source as plain shell text. manExamples walks
 * the page with two flags, for section and block, and passes the text lines inside both through
 * unescaped.
 */
#include "support/manpage.h"

#include <gtest/gtest.h>

#include <utility>

#include "support/files.h"

namespace kt {

namespace {

const std::pair<const char*, const char*> kEscapes[] = {
    {"\\-", "-"}, {"\\(aq", "'"}, {"\\(dq", "\""}, {"\\(ti", "~"}, {"\\e", "\\"}, {"\\&", ""},
};

// Replaced text is not scanned again: "\e-" gives "\-", not "-".
std::string unescaped(const std::string& line) {
  std::string out;
  for (size_t i = 0; i < line.size();) {
    if (line[i] != '\\') {
      out += line[i++];
      continue;
    }
    bool known = false;
    for (const auto& [escape, text] : kEscapes) {
      if (line.compare(i, std::string(escape).size(), escape) == 0) {
        out += text;
        i += std::string(escape).size();
        known = true;
        break;
      }
    }
    EXPECT_TRUE(known) << "unknown escape in: " << line;
    // EXPECT_TRUE does not leave the function, so the backslash is copied as it is to keep the
    // loop moving.
    if (!known) out += line[i++];
  }
  return out;
}

}  // namespace

std::vector<std::string> manExamples(const std::string& pagePath) {
  std::vector<std::string> blocks;
  bool inSection = false, inBlock = false;
  for (const std::string& line : lines(readFile(pagePath))) {
    // The next .SH heading with another title ends the section.
    if (line.rfind(".SH", 0) == 0) inSection = line == ".SH EXAMPLES";
    if (!inSection) continue;
    if (line == ".EX") {
      inBlock = true;
      blocks.emplace_back();
    } else if (line == ".EE") {
      inBlock = false;
    } else if (inBlock) {
      blocks.back() += unescaped(line) + "\n";
    }
  }
  return blocks;
}

}  // namespace kt
