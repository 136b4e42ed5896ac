// Round trips through the direct-colour targets: a clip-art text rewritten for
// one target and then again for another equals the direct rewrite for the
// second, wherever the inverse palettes and hatch maps make that hold; and
// every direct-colour formatter's colours normalise back to the standard numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pass_runner.h"
#include "tintwork/format_direct.h"
#include "tintwork/normalise.h"
#include "tintwork/tag.h"

namespace {

using kt::codeLine;
using kt::listed;
using Lines = std::vector<std::string>;

// Pass 1 of the maker's own format (source 15): the lines copied, the
// description tagged, as the driver's copy-and-tag pass does it.
void CopyAndTag(tw::State& s) {
  while (!tw::AtEnd(s)) {
    tw::ReadLine(s);
    tw::CountLine(s);
    if (tw::HasCode(s.line, 102)) {
      tw::TagDescription(s);
      tw::CopyRemainingLines(s);
      return;
    }
    tw::WriteLine(s);
  }
}

struct Application {
  const char* code;    ///< target code
  const char* source;  ///< the source number its tag later gives
  kt::PassProcedure normalise;
  kt::PassProcedure format;
};

const Application kDirectColour[] = {
    {"04", "4", tw::NormaliseApplause, tw::FormatApplause},
    {"05", "5", tw::NormaliseWordPerfect, tw::FormatWordPerfect},
    {"06", "6", tw::NormalisePowerPoint, tw::FormatPowerPoint},
    {"10", "10", tw::NormaliseCorelDraw, tw::FormatCorelDraw},
    {"11", "11", tw::NormalisePageMakerPersuasion, tw::FormatPageMakerPersuasion},
    {"12", "12", tw::NormalisePageMakerPersuasion, tw::FormatPageMakerPersuasion},
    {"13", "13", tw::NormaliseHollywoodWinWord, tw::FormatHollywoodWinWord},
    {"14", "14", tw::NormaliseHollywoodWinWord, tw::FormatHollywoodWinWord},
};

// Both passes of one conversion, the pass-1 output becoming the pass-2 input.
std::string convert(const std::string& text, kt::PassProcedure pass1, const std::string& source,
                    kt::PassProcedure pass2, const std::string& target) {
  const auto first = kt::runPassBytes(pass1, text, {.targetCode = target, .sourceNumber = source});
  return kt::runPassBytes(pass2, first.bytes,
                          {.inPass2 = true,
                           .targetCode = target,
                           .sourceNumber = source,
                           .pass1Count = first.pass1Count})
      .bytes;
}

// A clip-art text in the lister's form. Hatches are those that every direct
// target's maps carry there and back; interior styles likewise (Applause II
// turns 2 and 0 into 3 and 4).
Lines clipArt(bool withHatches) {
  Lines text = {codeLine(1),   "SAMPLE",
                codeLine(101), listed(1),
                codeLine(102), "Clipharbor Metafile No. 3",
                codeLine(109), listed(16),
                codeLine(202), listed(0),
                codeLine(3),   "P1",
                codeLine(206), listed(0) + listed(0) + listed(1000) + listed(1000),
                codeLine(4)};
  const int codes[] = {504, 523, 529};
  for (int n = 0; n <= 13; ++n) {
    text.push_back(codeLine(codes[n % 3]));
    text.push_back(listed(n));
  }
  for (int style : {1, 3, 4, 3}) {
    text.push_back(codeLine(522));
    text.push_back("      " + std::to_string(style));
    if (!withHatches) continue;
    for (int hatch : {3, 4, 6, -10, -11, -12, -13, -15}) {
      text.push_back(codeLine(524));
      text.push_back(listed(hatch));
      if (hatch < 0) {
        text.push_back(codeLine(522));
        text.push_back("      3");
      }
    }
  }
  const Lines tail = {codeLine(401),
                      listed(0) + "      0",
                      listed(10) + "     10",
                      ".obox",
                      listed(0) + listed(0) + listed(10) + "     10",
                      codeLine(5),
                      codeLine(2),
                      ".gbox",
                      listed(0) + listed(0) + listed(10) + "     10"};
  text.insert(text.end(), tail.begin(), tail.end());
  return text;
}

/// Every direct target first, then the second: the same text as the second straight away.
void expectRoundTrips(const std::string& text, const Application& second) {
  const std::string direct = convert(text, CopyAndTag, "15", second.format, second.code);
  for (const Application& first : kDirectColour) {
    const std::string once = convert(text, CopyAndTag, "15", first.format, first.code);
    const std::string twice =
        convert(once, first.normalise, first.source, second.format, second.code);
    EXPECT_EQ(kt::lines(twice), kt::lines(direct)) << first.code << " then " << second.code;
  }
}

/// The second target, one test each so that a parallel ctest runs them at once.
class RoundTripDirect : public ::testing::TestWithParam<Application> {};

TEST_P(RoundTripDirect, EveryFirstTarget) {
  expectRoundTrips(kt::crlf(clipArt(false)), GetParam());
}

/// "Second04" and so on.
std::string SecondTarget(const ::testing::TestParamInfo<Application>& info) {
  return std::string("Second") + info.param.code;
}

INSTANTIATE_TEST_SUITE_P(Targets, RoundTripDirect, ::testing::ValuesIn(kDirectColour),
                         SecondTarget);

// COREL DRAW copies Hatch Index lines, so the spacing that a normaliser gives
// them shows there; every other second target reads only the value field.
class RoundTripDirectHatches : public RoundTripDirect {};

TEST_P(RoundTripDirectHatches, EveryFirstTarget) {
  expectRoundTrips(kt::crlf(clipArt(true)), GetParam());
}

std::vector<Application> AllButCorelDraw() {
  std::vector<Application> all;
  for (const Application& a : kDirectColour) {
    if (a.format != tw::FormatCorelDraw) all.push_back(a);
  }
  return all;
}

INSTANTIATE_TEST_SUITE_P(Targets, RoundTripDirectHatches, ::testing::ValuesIn(AllButCorelDraw()),
                         SecondTarget);

// The conversion through a target really changed the text in between.
TEST(RoundTripDirect, IntermediateIsRewritten) {
  const std::string text = kt::crlf(clipArt(true));
  const std::string once = convert(text, CopyAndTag, "15", tw::FormatApplause, "04");
  EXPECT_NE(kt::lines(once), kt::lines(text));
  EXPECT_NE(once.find("TINTWORK/100"), std::string::npos);
  EXPECT_NE(once.find("    191      0      0"), std::string::npos);
}

// Each formatter's colours, normalised again by the same application, give
// back the standard colour numbers.
TEST(RoundTripDirect, OwnFormatterColoursNormaliseBack) {
  for (const Application& app : kDirectColour) {
    Lines input;
    Lines expected;
    for (int n = 1; n <= 12; ++n) {
      for (int code : {504, 529, 523}) {
        input.push_back(codeLine(code));
        input.push_back(listed(n));
        expected.push_back(codeLine(code));
        expected.push_back(kt::value7(std::to_string(n)));
      }
    }
    const auto formatted = kt::format(app.format, input, app.code);
    const auto normalised = kt::runPassBytes(app.normalise, formatted.bytes,
                                             {.targetCode = "15", .sourceNumber = app.source});
    EXPECT_EQ(normalised.lines, expected) << app.code;
  }
}

}  // namespace
