// The real rastel -T on files of other encodings than binary, on files that are no
// metafile, and on a metafile listed and rebuilt by the suite.
#include <gtest/gtest.h>

#include "support/files.h"
#include "support/ppm.h"
#include "tests/rastel/rastelrun.h"

namespace {

using namespace kt;

std::string fixture(const std::string& name) {
  return readFile(source("tests/rastel/fixtures/ncar/" + name));
}

/// The pixels rastel -T -P draws of `bytes`, saved as `name`.
Ppm drawn(const TempDir& dir, const std::string& name, const std::string& bytes) {
  writeFile(dir / name, bytes);
  RunResult r = rastelIn(dir, {"-T", "-P", name});
  EXPECT_EQ(r.exitCode, 0) << name << r.out << r.err;
  return netpbm("pngtopnm", dir / (name.substr(0, name.size() - 4) + ".png"));
}

TEST(TrueInputs, RefusedNamingWhatTheyLookLike) {
  struct Case {
    std::string bytes;
    const char* line;
  };
  const Case cases[] = {
      {"%!PS-Adobe-3.0\nshowpage\n", ": x.cgm: a PostScript file, not a metafile\n"},
      {std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), ": x.cgm: a PNG image, not a metafile\n"},
      {"line one\nline two\n", ": x.cgm: text that is not a clear-text metafile\n"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeFile(dir / "x.cgm", c.bytes);
    RunResult r = rastelIn(dir, {"-T", "x.cgm"});
    EXPECT_EQ(r.exitCode, 1) << c.line;
    EXPECT_NE(r.out.find("status = -1001"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("error opening CGM file \"x.cgm\"; not processed."), std::string::npos);
    EXPECT_NE(r.err.find(c.line), std::string::npos) << r.err;
    EXPECT_FALSE(exists(dir / "x.pcx"));
  }
}

TEST(TrueInputs, GmetaDrawsAsTheMetafileInside) {
  TempDir dir;
  Ppm records = drawn(dir, "records.cgm", fixture("ncar-xy.ncgm"));
  Ppm inside = drawn(dir, "inside.cgm", fixture("ncar-xy.cgm"));
  ASSERT_EQ(records.width, 640);
  EXPECT_EQ(records.rgb, inside.rgb);
}

// NCAR writes 8-bit colour indexes: listed, each index comes back with its pad byte as one
// 2-byte parameter word, which must not be read as a 16-bit index.
TEST(TrueInputs, ListedAndRebuiltDrawsAsTheOriginal) {
  TempDir dir;
  writeFile(dir / "ncar.cgm", fixture("ncar-xy.cgm"));
  ASSERT_EQ(run({bin("mflist"), dir / "ncar.cgm", dir / "ncar.txt"}).exitCode, 0);
  ASSERT_EQ(run({bin("mfbuild"), dir / "rebuilt.cgm", dir / "ncar.txt"}).exitCode, 0);
  const std::string rebuilt = readFile(dir / "rebuilt.cgm");
  ASSERT_NE(rebuilt, fixture("ncar-xy.cgm"));
  Ppm original = drawn(dir, "original.cgm", fixture("ncar-xy.cgm"));
  Ppm again = drawn(dir, "again.cgm", rebuilt);
  ASSERT_EQ(original.width, 640);
  EXPECT_EQ(original.rgb, again.rgb);
}

}  // namespace
