// tintwork ZTK end to end: conversion, and line art coloured or kept by the answer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/metafile.h"
#include "tintwork_support.h"

namespace {

using twe2e::Folder;
using twe2e::kClipArt;
using twe2e::kDescriptionLine;
using twe2e::Tagged;
using twe2e::TextForm;

// Clip art converted to line art: tag marker "1", defaults after the Clip
// Indicator, colours and settings gone, interiors empty.
std::vector<std::string> LineArt() {
  auto text = TextForm(kClipArt);
  text[kDescriptionLine] = Tagged('1', "15");
  std::vector<std::string> out(text.begin(), text.begin() + 11);
  for (const char* line :
       {".code 529", "      1", ".code 530", "      1", ".code 523", "      1", ".code 504",
        "      1", ".code 522", "      4", ".code 522\t\t\t# Interior Style", "      4"}) {
    out.push_back(line);
  }
  out.insert(out.end(), text.begin() + 17, text.end());
  return out;
}

TEST(LineArt, ClipArtIsConvertedWithoutQuestion) {
  Folder f;
  f.write(TextForm(kClipArt));
  const kt::RunResult r = f.run("ZTKROSE.CGM");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(f.resultLines(), LineArt());
  EXPECT_FALSE(kt::exists(f.temp()));
}

TEST(LineArt, AnswerNoOrEndOfInputKeepsTheText) {
  for (const char* keys : {"n", "xN", ""}) {
    Folder f;
    f.write(LineArt());
    const kt::RunResult r = f.run("ZTK", keys);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(f.resultLines(), LineArt()) << "keys " << keys;
  }
}

TEST(LineArt, AnswerYesColoursTheShapes) {
  Folder f;
  f.write(LineArt());
  const kt::RunResult r = f.run("Z", "q\ny");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const auto out = f.resultLines();
  EXPECT_EQ(out[kDescriptionLine], Tagged('r', "15"));
  // The default Fill Colour goes, interiors are solid, the Polygon gets a colour.
  auto solid = std::find(out.begin(), out.end(), ".code 522\t\t\t# Interior Style");
  ASSERT_NE(solid, out.end());
  EXPECT_EQ(*(solid + 1), "      1");
  EXPECT_EQ(*(solid + 2), ".code 523");
  const int fill = std::stoi(*(solid + 3));
  EXPECT_GE(fill, 2);
  EXPECT_LE(fill, 11);
  EXPECT_EQ(*(solid + 4), ".code 407\t\t\t# Polygon");
  EXPECT_EQ(std::count(out.begin(), out.end(), ".code 523"), 1);
}

TEST(LineArt, MarkerFourAnsweredYesBecomesUpperR) {
  Folder f;
  auto text = LineArt();
  text[kDescriptionLine] = Tagged('4', "15");
  f.write(text);
  EXPECT_EQ(f.run("ZTK", "Y").exitCode, 0);
  EXPECT_EQ(f.resultLines()[kDescriptionLine], Tagged('R', "15"));
}

// A setting listed without its data line, right before a Polyline: whatever the
// source the tag names, the Polyline keeps its points through line art and the
// builder.
TEST(LineArt, SettingWithoutItsDataLineKeepsTheNextElement) {
  std::vector<std::string> tags = {kClipArt};
  for (int source = 1; source <= 15; ++source) {
    const std::string code = std::to_string(100 + source).substr(1);
    tags.push_back(Tagged('0', code));
  }
  for (const char* setting : {".code 504", ".code 523", ".code 524", ".code 522", ".code 529"}) {
    for (const std::string& tag : tags) {
      SCOPED_TRACE(setting);
      SCOPED_TRACE(tag);
      Folder f;
      f.write({".code   1", "X", ".code 102", tag, ".code 306", "      1", setting, ".code 401",
               "      0\t      0", "     10\t     10", ".code   2"});
      ASSERT_EQ(f.run("ZTK").exitCode, 0);
      ASSERT_EQ(kt::run({kt::bin("mfbuild"), f.dir / "out.cgm", f.result()}).exitCode, 0);
      EXPECT_NE(kt::readFile(f.dir / "out.cgm").find(kt::words(401, {0, 0, 10, 10})),
                std::string::npos);
    }
  }
}

}  // namespace
