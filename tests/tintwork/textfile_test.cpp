// The text files: lines as read (CR LF or LF, long lines, Ctrl-Z) and as written.
#include "tintwork/textfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "driver_fixture.h"
#include "tintwork/rules.h"

namespace {

using twtest::WorkFolder;

struct ReadCase {
  std::string name;
  std::string bytes;
  std::vector<std::string> lines;
  friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class LineInputTest : public WorkFolder, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(LineInputTest, CopiesLinesAsRead) {
  startRaw(GetParam().bytes);
  tw::CopyRemainingLines(state);
  EXPECT_EQ(output(), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineInputTest,
    ::testing::Values(
        ReadCase{"CrLf", "a\r\nb\r\n", {"a", "b"}}, ReadCase{"Lf", "a\nb", {"a", "b"}},
        // A Ctrl-Z inside the text is a character.
        ReadCase{"CtrlZInsideALine",
                 "a\r\nb\x1a"
                 "c\r\nd\r\n",
                 {"a",
                  "b\x1a"
                  "c",
                  "d"}},
        ReadCase{"CtrlZAtLineStart",
                 "a\r\n\x1a"
                 "b\r\n",
                 {"a",
                  "\x1a"
                  "b"}},
        // As the last byte, line ends after it or not, it ends the input.
        ReadCase{"CtrlZBeforeManyLineEnds", "a\r\n\x1a" + std::string(9000, '\n'), {"a"}},
        ReadCase{"CtrlZAtTheEnd", "a\r\nb\r\n\x1a", {"a", "b"}},
        ReadCase{"CtrlZEndsTheLastLine", "a\r\nb\x1a", {"a", "b"}},
        ReadCase{"CtrlZThenLineEnds", "a\r\n\x1a\r\n\n\r\n", {"a"}},
        ReadCase{"CtrlZAfterCtrlZ", "a\x1a\x1a\r\n", {"a\x1a"}}, ReadCase{"CtrlZAlone", "\x1a", {}},
        ReadCase{"LongLineKeeps255",
                 std::string(300, 'x') + "\r\nend\r\n",
                 {std::string(255, 'x'), "end"}},
        ReadCase{"Exactly255WithCr", std::string(255, 'y') + "\r\n", {std::string(255, 'y')}},
        ReadCase{"Exactly256WithCr", std::string(256, 'y') + "\r\n", {std::string(255, 'y')}},
        ReadCase{"Empty", "", {}}),
    [](const auto& p) { return p.param.name; });

// ---- long texts, copied in pieces ----

/// A text of several read buffers whose lines take every way through the line
/// input, and what copying it writes.
struct MixedText {
  std::string bytes;
  std::string copied;
  long lines = 0;
};

MixedText MakeMixedText() {
  std::mt19937 random(7);  // the same text on every run
  const std::string description = ".code 102\t\t\t# Metafile Description";
  const std::vector<std::string> kinds = {"  24438\t  25575",
                                          "      6\t",
                                          ".code 401\t\t\t# Polyline",
                                          "  1.5",
                                          std::string(250, 'x') + ".",
                                          std::string(255, 'y'),
                                          std::string(256, 'y'),
                                          std::string(257, 'y'),
                                          std::string(300, 'z'),
                                          "",
                                          "a\rb",
                                          "\x1a"
                                          "z",
                                          description,
                                          std::string(270, 'd')};
  MixedText text;
  bool afterDescription = false;
  while (text.bytes.size() < 900000) {
    std::string line = kinds[random() % kinds.size()];
    if (random() % 400 == 0) line = std::string(300000, 'w');  // longer than a buffer
    // Mostly runs of short lines, as the lister writes them.
    const size_t repeat = random() % 3 == 0 ? 1 + random() % 40 : 1;
    for (size_t i = 0; i < repeat; ++i) {
      text.bytes += line + (random() % 10 == 0 ? "\n" : "\r\n");
      const std::string kept = line.substr(0, afterDescription ? 268 : 255);
      text.copied += kept + "\r\n";
      afterDescription = kept == description;
      ++text.lines;
    }
  }
  return text;
}

/// Where two texts first differ, with a few bytes around it; empty when they are equal.
std::string Difference(const std::string& got, const std::string& expected) {
  size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at]) ++at;
  if (at == got.size() && at == expected.size()) return {};
  const size_t from = at < 20 ? 0 : at - 20;
  return "at byte " + std::to_string(at) + ": got \"" + got.substr(from, 40) + "\", expected \"" +
         expected.substr(from, 40) + "\"";
}

/// A procedure that writes every line of its input unchanged.
struct CopyingProcedure {
  std::string name;
  void (*run)(tw::State&);
  friend void PrintTo(const CopyingProcedure& p, std::ostream* os) { *os << p.name; }
};

class MixedTextTest : public WorkFolder, public ::testing::WithParamInterface<CopyingProcedure> {};

TEST_P(MixedTextTest, CopiesEveryLineAndCountsIt) {
  static const MixedText text = MakeMixedText();
  startRaw(text.bytes);
  GetParam().run(state);
  state.out.close();
  EXPECT_EQ(Difference(kt::readFile(tw::kOutputFile), text.copied), "");
  EXPECT_EQ(state.pass1Count, text.lines);
  ASSERT_EQ(display.counts.size(), static_cast<size_t>(text.lines));
  for (size_t i = 0; i < display.counts.size(); ++i) {
    ASSERT_EQ(display.counts[i], static_cast<long>(i + 1));
  }
}

INSTANTIATE_TEST_SUITE_P(Procedures, MixedTextTest,
                         ::testing::Values(CopyingProcedure{"Copy", tw::CopyRemainingLines},
                                           // The rule loop without rules.
                                           CopyingProcedure{"RuleLoop",
                                                            [](tw::State& s) {
                                                              tw::rules::Run(s,
                                                                             tw::rules::kNoRules);
                                                            }}),
                         [](const auto& p) { return p.param.name; });

// Lines of the input that an intermediate file defers: read after its own
// lines when handed on, written into it when it is released without them, and
// never patched where they stand in the input.
TEST_F(WorkFolder, DeferredLinesFollowTheIntermediateFilesOwn) {
  for (const bool handOn : {true, false}) {
    start({"head", "a", "b", "c"});
    tw::WriteToIntermediate(state);
    std::string line;
    state.in.read(line);
    state.out.write("HEAD");
    const uint64_t from = state.in.tell();
    for (int i = 0; i < 3; ++i) state.in.read(line);
    ASSERT_TRUE(state.out.defer(state.in.rangeFrom(from)));
    tw::InputRange rest;
    const int fd = state.out.release(handOn ? &rest : nullptr);
    EXPECT_EQ(rest.fd >= 0, handOn);
    ASSERT_TRUE(state.in.adopt(fd, true, true, rest));
    const auto readAll = [&] {
      std::vector<std::string> lines;
      while (!state.in.atEnd()) lines.push_back((state.in.read(line), line));
      return lines;
    };
    EXPECT_EQ(readAll(), (std::vector<std::string>{"HEAD", "a", "b", "c"}));
    // "a" begins at byte 6 of both files.
    EXPECT_TRUE(state.in.patch(0, "X"));
    EXPECT_EQ(state.in.patch(6, "A"), !handOn);
    ASSERT_TRUE(state.in.rewind());
    EXPECT_EQ(readAll(), (std::vector<std::string>{"XEAD", handOn ? "a" : "A", "b", "c"}));
    EXPECT_EQ(kt::readFile(tw::kInputFile), kt::crlf({"head", "a", "b", "c"}));
    TearDown();
    SetUp();
  }
}

// A pass that copies whole lines into an intermediate file writes none of
// them: all are deferred, however many buffers they fill; a line that is not
// whole (LF alone) is written, and the deferred lines before it.
TEST_F(WorkFolder, WholeLinesCopiedIntoAnIntermediateFileAreDeferred) {
  // Lines of 16 bytes end where a buffer of the input ends; others not.
  std::string text, aligned;
  for (int i = 0; text.size() < 3 * 262144 + 100; ++i) text += std::to_string(i) + " line\r\n";
  while (aligned.size() < 3 * 262144 + 100) aligned += "fourteen chars\r\n";
  for (const std::string& tail :
       {std::string(), std::string("lf only\n"), std::string("\x1a"), std::string("16")}) {
    if (tail == "16") text = aligned;
    startRaw(tail == "16" ? text : text + tail);
    tw::WriteToIntermediate(state);
    tw::CopyRemainingLines(state);
    tw::InputRange rest;
    const int fd = state.out.release(&rest);
    struct stat info;
    ASSERT_EQ(fstat(fd, &info), 0);
    if (tail == "lf only\n") {
      // Written after the deferred lines: they are written before it.
      EXPECT_EQ(rest.fd, -1);
      EXPECT_EQ(static_cast<uint64_t>(info.st_size), text.size() + 9);
    } else {
      EXPECT_EQ(rest.from, 0u);
      EXPECT_EQ(rest.to, text.size());
      EXPECT_EQ(info.st_size, 0);
    }
    ASSERT_TRUE(state.in.adopt(fd, false, true, rest));
    std::string read, line;
    while (!state.in.atEnd()) read += (state.in.read(line), line + "\r\n");
    EXPECT_EQ(read, text + (tail == "lf only\n" ? "lf only\r\n" : ""));
    TearDown();
    SetUp();
  }
}

TEST_F(WorkFolder, OutputLinesEndInCrLf) {
  start({"a"});
  tw::CopyRemainingLines(state);
  state.out.close();
  EXPECT_EQ(kt::readFile(tw::kOutputFile), "a\r\n");
}

}  // namespace
