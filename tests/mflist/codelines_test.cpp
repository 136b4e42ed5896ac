#include "mflist/codelines.h"

#include <gtest/gtest.h>

#include <string>

#include "formats/textwrite.h"

namespace {

// Every code's line as appendCodeLine writes it, whatever order the codes come in.
TEST(CodeLines, EveryCodeAsAppendCodeLineWritesIt) {
  mflist::CodeLines lines;
  for (int i = 0; i < 2 * cgm::kHeaderCodes; ++i) {
    int code = (i * 7919) % cgm::kHeaderCodes;
    std::string expected;
    cgm::appendCodeLine(expected, code, "\r\n");
    const mflist::CodeLines::Line& line = lines.of(code);
    ASSERT_EQ(std::string(line.text, line.size), expected) << code;
    ASSERT_EQ(line.lister, cgm::elementOf(code).lister) << code;
  }
}

}  // namespace
