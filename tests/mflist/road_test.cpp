// A long description through the road twice: mflist, tintwork and mfbuild in a
// working folder, the result listed and converted again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/run.h"

namespace {

// The description line of a listing, empty when there is none.
std::string description(const std::vector<std::string>& lines) {
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].rfind(".code 102", 0) == 0) return lines[i + 1];
  }
  return "";
}

// Lists the metafile as tempcgm.txt, rewrites it for the target and builds `out`.
void convert(const kt::TempDir& dir, const std::string& in, const std::string& target,
             const std::string& out) {
  kt::RunOptions here;
  here.cwd = dir.path();
  EXPECT_EQ(kt::run({kt::bin("mflist"), in, dir / "tempcgm.txt"}).exitCode, 0) << in;
  EXPECT_EQ(kt::run({kt::bin("tintwork"), target}, here).exitCode, 0) << target;
  EXPECT_EQ(kt::run({kt::bin("mfbuild"), out, dir / "newcgm.txt"}).exitCode, 0) << out;
}

TEST(Road, LongDescriptionTwice) {
  kt::TempDir dir;
  const std::string name = "Clipharbor Metafile No. 3";
  const std::string longer = name + " " + std::string(120 - name.size() - 1, 'x');
  ASSERT_EQ(longer.size(), 120u);
  // The sample with its description made 120 characters long.
  ASSERT_EQ(kt::run({kt::bin("mflist"), kt::source("samples/harbour.cgm"), dir / "s.txt"}).exitCode,
            0);
  std::vector<std::string> lines = kt::lines(kt::readFile(dir / "s.txt"));
  for (std::string& line : lines) {
    if (line == name) line = longer;
  }
  kt::writeFile(dir / "long.txt", kt::crlf(lines));
  ASSERT_EQ(kt::run({kt::bin("mfbuild"), dir / "long.cgm", dir / "long.txt"}).exitCode, 0);

  convert(dir, dir / "long.cgm", "04", dir / "once.cgm");
  convert(dir, dir / "once.cgm", "05", dir / "twice.cgm");
  kt::RunResult listed = kt::run({kt::bin("mflist"), dir / "twice.cgm", dir / "twice.txt"});
  EXPECT_EQ(listed.exitCode, 0);
  std::string tagged = description(kt::lines(kt::readFile(dir / "twice.txt")));
  EXPECT_EQ(tagged, longer + " TINTWORK/005");
}

}  // namespace
