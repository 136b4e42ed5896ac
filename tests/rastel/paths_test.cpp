/*
 * Checks the path and argument helpers around the rasterizer: naming the output, spotting a target
 * directory, reading a number and expanding wildcards. Each test is a table of inputs with
 * expected results, and real files are made in a temporary directory where the helper looks at the
 * disk.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "rastel/bgipcx.h"
#include "rastel/gettar.h"
#include "rastel/options.h"
#include "rastel/wildcard.h"
#include "support/files.h"

namespace {

// The directory is dropped first and then the last extension, so the dot in "dir.v2/noext" does
// not count. A leading dot starts a name, not an extension, which is why ".hidden" stays whole.
TEST(GetPcxPath, NameWithoutDirectoryOrExtension) {
  struct Case {
    const char* target;
    const char* cgm;
    const char* pcx;
  };
  const Case cases[] = {
      {"", "pic.cgm", "pic.pcx"},
      {"", "/home/me/pic.cgm", "pic.pcx"},
      {"out/", "art/PIC.CGM", "out/PIC.pcx"},
      {"out/", "a.b.cgm", "out/a.b.pcx"},
      {"", "noext", "noext.pcx"},
      {"", "dir.v2/noext", "noext.pcx"},
      {"", ".hidden", ".hidden.pcx"},
      {"/tmp/x/", "a-long-file-name-beyond-eight.cgm", "/tmp/x/a-long-file-name-beyond-eight.pcx"},
  };
  for (const Case& c : cases) {
    // A stale value shows that the path is replaced and not appended to.
    std::string pcxPath = "stale";
    EXPECT_EQ(rastel::get_pcxPath(c.target, c.cgm, pcxPath), 0);
    EXPECT_EQ(pcxPath, c.pcx) << c.cgm;
  }
}

// A target directory is taken off the argument list, so argc falls from 3 to 2 and it is not
// processed as a metafile. The target ends in exactly one "/", ready to have a name appended. In
// the other cases the target is emptied.
TEST(GetTargetPath, LastArgumentRules) {
  kt::TempDir dir;
  kt::writeFile(dir / "a.cgm", "x");
  mkdir((dir / "out").c_str(), 0755);
  struct Case {
    std::string last;
    int result;
    int argcAfter;
    std::string target;
  };
  const Case cases[] = {
      {dir / "a.cgm", 0, 3, ""},           // a metafile stays one
      {dir / "out", 0, 2, dir / "out/"},   // existing directory
      {dir / "out/", 0, 2, dir / "out/"},  // already ends with "/"
      {dir / "new/", 0, 2, dir / "new/"},  // not tested for existence
      {dir / "missing", -1, 3, ""},        // names nothing
      {"", -1, 3, ""},                     // empty names nothing
  };
  for (const Case& c : cases) {
    const char* argv[] = {"rastel", "x.cgm", c.last.c_str()};
    int argc = 3;
    std::string target = "stale";
    EXPECT_EQ(rastel::get_targetPath(argc, argv, target), c.result) << c.last;
    EXPECT_EQ(argc, c.argcAfter) << c.last;
    EXPECT_EQ(target, c.target) << c.last;
  }
}

// Leading blanks, one sign and trailing text are accepted. On failure, which includes a number too
// large for int, the value keeps its old 5.
TEST(ReadDecimal, AsPercentD) {
  struct Case {
    const char* text;
    bool ok;
    int value;
  };
  const Case cases[] = {{"200", true, 200}, {"  42x", true, 42},       {"-7", true, -7},
                        {"+9", true, 9},    {"x9", false, 5},          {"", false, 5},
                        {"-", false, 5},    {"99999999999", false, 5}, {"--1", false, 5},
                        {"+-1", false, 5},  {"-+1", false, 5},         {"- 1", false, 5}};
  for (const Case& c : cases) {
    int v = 5;
    EXPECT_EQ(rastel::readDecimal(c.text, v), c.ok) << c.text;
    EXPECT_EQ(v, c.value) << c.text;
  }
}

// Matches are sorted within their own pattern, and the patterns keep their order. "[" comes before
// "a" in ASCII, so "[x].cgm" leads. The directory d.cgm is left out, and a pattern without a match
// stays as written.
TEST(ExpandWildcards, RegularFilesSortedByName) {
  kt::TempDir dir;
  for (const char* n : {"b.cgm", "a.cgm", "c.txt", "[x].cgm"}) kt::writeFile(dir / n, "x");
  mkdir((dir / "d.cgm").c_str(), 0755);
  std::vector<std::string> got =
      rastel::expandWildcards({"-B", dir / "*.cgm", dir / "?.txt", dir / "*.none", "plain"});
  std::vector<std::string> want = {"-B",          dir / "[x].cgm", dir / "a.cgm", dir / "b.cgm",
                                   dir / "c.txt", dir / "*.none",  "plain"};
  EXPECT_EQ(got, want);
  // Brackets are plain characters here: "[x]*" finds the file whose name starts with "[x]", not
  // names starting with x.
  EXPECT_EQ(rastel::expandWildcards({dir / "[x]*"}), std::vector<std::string>{dir / "[x].cgm"});
}

}  // namespace
