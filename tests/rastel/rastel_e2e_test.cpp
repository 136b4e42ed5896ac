// The real rastel on real files: command lines, statuses, windows and pixels.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/files.h"
#include "support/metafile.h"
#include "support/run.h"
#include "tests/rastel/pcxread.h"
#include "tests/rastel/rastelrun.h"

namespace {

using kt::CgmBytes;

/// A square spanning (0, 0)-(939, 939): on VGA scale 0.5, x = 85 + x / 2, y = 474 - y / 2.
const std::vector<int> kSquare = {0, 0, 939, 0, 939, 939, 0, 939};

// Each inner list is an element's code followed by its parameter words. It must hold at least the
// code, because the words are copied from the second entry on.
std::string metafile(const std::vector<std::vector<int>>& elements) {
  CgmBytes m;
  m.begin();
  for (const auto& e : elements) {
    std::vector<int> words(e.begin() + 1, e.end());
    m.element(e[0], words);
  }
  m.end();
  return m.str();
}

std::string squareMetafile(const std::vector<std::vector<int>>& attributes) {
  // The attributes go before the polygon, since in a metafile an attribute applies to the
  // primitives that come after it.
  std::vector<std::vector<int>> elements = attributes;
  std::vector<int> polygon = {407};
  polygon.insert(polygon.end(), kSquare.begin(), kSquare.end());
  elements.push_back(polygon);
  return metafile(elements);
}

/// The PCX file read by netpbm's reader: true when it converts, with its size.
bool netpbmReads(const std::string& path, int width, int height) {
  kt::RunResult r = kt::run({"/usr/bin/pcxtoppm", path});
  // The start of a binary PPM file. Only this prefix is compared, so the size is checked here and
  // the pixels are left to the decoder in drawn().
  std::string head = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
  return r.exitCode == 0 && r.out.compare(0, head.size(), head) == 0;
}

// Draws one metafile and returns its decoded PCX file. The options come by value because the file
// name is appended to them, and the checks are non-fatal because GoogleTest's fatal ones need a
// function returning void.
kt::PcxImage drawn(const kt::TempDir& dir, const std::string& cgm, std::vector<std::string> opts) {
  kt::writeFile(dir / "pic.cgm", cgm);
  opts.push_back("pic.cgm");
  kt::RunResult r = kt::rastelIn(dir, opts);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  kt::PcxImage img = kt::decodePcx(kt::readFile(dir / "pic.pcx"));
  EXPECT_TRUE(img.valid);
  // A second, independent reader has to agree on the size. The window's corners are inclusive,
  // hence the + 1: 80 to 559 is 480 pixels.
  EXPECT_TRUE(netpbmReads(dir / "pic.pcx", img.x2 - img.x1 + 1, img.y2 - img.y1 + 1));
  return img;
}

// Printed at the start of every run tested here, even a failing one. The tests compare standard
// output byte for byte, so the order "\n\r" and the spelling of these texts matter.
const std::string kBanner =
    "rastel version 1.0 - draws metafiles and saves them as PCX images\n\r"
    "PCX images written by the Kelvane PCX writer\n\r\n\r";
const std::string kUsage = "\nThis program is part of the Kelvane utilites\n";
const std::string kNoAdapter = "This program requires a CGA, EGA or VGA graphics adapter\n";

// ---- command lines ----

TEST(RastelCommandLine, NoArgumentsShowsUsage) {
  kt::TempDir dir;
  kt::RunResult r = kt::rastelIn(dir, {});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, kBanner + kUsage);
}

TEST(RastelCommandLine, UnsupportedDriverGivesAdapterMessage) {
  kt::TempDir dir;
  kt::writeFile(dir / "a.cgm", squareMetafile({}));
  // The driver is refused before the metafile is looked at, so no status line follows. Other tests
  // here get past this point with 1, 3, 4 and 9.
  for (const char* z : {"-Z2", "-Z0", "-Z7"}) {
    kt::RunResult r = kt::rastelIn(dir, {z, "a.cgm"});
    EXPECT_EQ(r.exitCode, 1) << z;
    EXPECT_EQ(r.out, kBanner + kNoAdapter) << z;
    EXPECT_FALSE(kt::exists(dir / "a.pcx")) << z;
  }
}

TEST(RastelCommandLine, OneMetafileGoesToTheCurrentDirectory) {
  kt::TempDir dir;
  mkdir((dir / "art").c_str(), 0755);
  kt::writeFile(dir / "art/pic.cgm", squareMetafile({}));
  kt::RunResult r = kt::rastelIn(dir, {"art/pic.cgm"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, kBanner);
  EXPECT_TRUE(kt::exists(dir / "pic.pcx"));
  // The metafile's folder plays no part in where the picture goes; only its base name is kept.
  EXPECT_FALSE(kt::exists(dir / "art/pic.pcx"));
}

TEST(RastelCommandLine, AbsolutePathIsNoOption) {
  kt::TempDir dir;
  kt::writeFile(dir / "pic.cgm", squareMetafile({}));
  // With "/" as a switch character the leading slash of this path would make it an option.
  kt::RunResult r = kt::rastelIn(dir, {dir / "pic.cgm"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_TRUE(kt::exists(dir / "pic.pcx"));
}

// The last argument is the target when it is an existing directory or ends in a slash, and
// otherwise has to be a metafile. A last name that does not exist gives the usage text, and then
// the metafiles before it are not drawn either.
TEST(RastelCommandLine, TargetDirectoryRules) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    std::vector<std::string> made, notMade;
    bool usage;
  };
  const Case cases[] = {
      {"existing directory",
       {"a.cgm", "b.cgm", "out"},
       0,
       {"out/a.pcx", "out/b.pcx"},
       {"a.pcx"},
       false},
      {"directory with slash", {"a.cgm", "out/"}, 0, {"out/a.pcx"}, {"a.pcx"}, false},
      {"missing last argument", {"a.cgm", "missing"}, 1, {}, {"a.pcx", "missing.pcx"}, true},
      {"directory alone", {"out"}, 0, {}, {"out.pcx"}, false},
      {"last is a metafile", {"a.cgm", "b.cgm"}, 0, {"a.pcx", "b.pcx"}, {}, false},
  };
  for (const Case& c : cases) {
    // A new folder for each case, so that a picture left by one case cannot satisfy or spoil the
    // checks of the next.
    kt::TempDir dir;
    mkdir((dir / "out").c_str(), 0755);
    kt::writeFile(dir / "a.cgm", squareMetafile({}));
    kt::writeFile(dir / "b.cgm", squareMetafile({}));
    kt::RunResult r = kt::rastelIn(dir, c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
    EXPECT_EQ(r.out, c.usage ? kBanner + kUsage : kBanner) << c.name;
    for (const std::string& f : c.made) EXPECT_TRUE(kt::exists(dir / f)) << c.name << " " << f;
    for (const std::string& f : c.notMade) EXPECT_FALSE(kt::exists(dir / f)) << c.name << " " << f;
  }
}

TEST(RastelCommandLine, UntestedTargetThatDoesNotExistFailsTheWrite) {
  kt::TempDir dir;
  kt::writeFile(dir / "a.cgm", squareMetafile({}));
  // The trailing slash marks a target without a look at the disk, so the mistake surfaces only
  // when the file is written. Without the slash the same name would give the usage text.
  kt::RunResult r = kt::rastelIn(dir, {"a.cgm", "nowhere/"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("writing PCX file\n\r"), std::string::npos) << r.out;
}

TEST(RastelCommandLine, HeightOptionAttachedOrSeparate) {
  for (std::vector<std::string> opts :
       {std::vector<std::string>{"-H200"}, {"-H", "200"}, {"-h200"}}) {
    kt::TempDir dir;
    kt::PcxImage img = drawn(dir, squareMetafile({}), opts);
    // The square is limited by the height, so its window reaches the bottom of the drawing area:
    // the margin leaves rows 5 to 195, and 195 plus the margin of 5 is 200.
    EXPECT_EQ(img.y2, 200) << opts[0];
  }
}

TEST(RastelCommandLine, WidthAboveTheScreenIsTheScreen) {
  kt::TempDir dir;
  // A width above the screen and a width of 0 both end in the default VGA window, 80 to 559.
  kt::PcxImage wide = drawn(dir, squareMetafile({}), {"-W", "5000"});
  kt::TempDir dir2;
  kt::PcxImage whole = drawn(dir2, squareMetafile({}), {"-w0"});
  EXPECT_EQ(wide.x1, 80);
  EXPECT_EQ(wide.x2, 559);
  EXPECT_EQ(whole.x2, 559);
}

TEST(RastelCommandLine, BlackAndWhiteLettersTogether) {
  kt::TempDir dir;
  kt::PcxImage img = drawn(dir, squareMetafile({}), {"-Bb"});
  EXPECT_EQ(img.nplanes, 1);
  // The colour map in a PCX header has 16 entries of three bytes, here all zero.
  EXPECT_EQ(img.clrma, std::string(48, '\0'));
}

TEST(RastelCommandLine, BadOptionIsReportedAndIgnored) {
  kt::TempDir dir;
  kt::writeFile(dir / "a.cgm", squareMetafile({}));
  kt::RunResult r = kt::rastelIn(dir, {"-x", "a.cgm"});
  // An unknown option does not count as a failure: the complaint goes to standard error and the
  // metafile is still drawn.
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "get command line option: Invalid argument\n");
  EXPECT_TRUE(kt::exists(dir / "a.pcx"));
}

TEST(RastelCommandLine, WildcardsExpandToSortedFiles) {
  kt::TempDir dir;
  mkdir((dir / "out").c_str(), 0755);
  // Both files are invalid so that each leaves a line in the output, and "b" is created first so
  // that the order of those lines shows sorting and not creation order.
  kt::writeFile(dir / "b.cgm", kt::bytes({0x00, 0x60}));
  kt::writeFile(dir / "a.cgm", kt::bytes({}));
  kt::RunResult r = kt::rastelIn(dir, {"*.cgm", "none*.cgm", "out"});
  EXPECT_EQ(r.exitCode, 1);
  // A pattern that matches nothing stays as it was typed and fails like a missing file, with
  // -1000. The two matched files do exist, so they give -1001 instead.
  EXPECT_EQ(r.out, kBanner + "status = -1001\n" + kt::bin("rastel") +
                       ": error opening CGM file \"a.cgm\"; not processed.\n\r" +
                       "status = -1001\n" + kt::bin("rastel") +
                       ": error opening CGM file \"b.cgm\"; not processed.\n\r" +
                       "status = -1000\n" + kt::bin("rastel") +
                       ": error opening CGM file \"none*.cgm\"; not processed.\n\r");
}

// ---- metafile statuses ----

TEST(RastelStatuses, FailedMetafilesDoNotStopTheOthers) {
  struct Case {
    const char* name;
    std::string bytes;
    int status;
  };
  // A file that does not start as a metafile gives -1001; one that starts properly but breaks off
  // before its end gives -1002.
  const Case cases[] = {
      {"empty file", "", -1001},
      {"begin picture first", kt::bytes({0x00, 0x60, 0x00, 0x40}), -1001},
      {"cut before end", CgmBytes().begin().points(401, {0, 0, 9, 9}).str(), -1002},
      {"partitioned", CgmBytes().begin().word(0x40FF).word(0x8004).str(), -1002},
  };
  for (const Case& c : cases) {
    kt::TempDir dir;
    kt::writeFile(dir / "bad.cgm", c.bytes);
    kt::writeFile(dir / "good.cgm", squareMetafile({}));
    // The good metafile comes last, so its picture proves that the run went on after both
    // failures. The exit code still reports them.
    kt::RunResult r = kt::rastelIn(dir, {"nofile.cgm", "bad.cgm", "good.cgm"});
    EXPECT_EQ(r.exitCode, 1) << c.name;
    std::string p = kt::bin("rastel");
    EXPECT_EQ(r.out, kBanner + "status = -1000\n" + p +
                         ": error opening CGM file \"nofile.cgm\"; not processed.\n\r" +
                         "status = " + std::to_string(c.status) + "\n" + p +
                         ": error opening CGM file \"bad.cgm\"; not processed.\n\r")
        << c.name;
    EXPECT_FALSE(kt::exists(dir / "bad.pcx")) << c.name;
    EXPECT_TRUE(kt::exists(dir / "good.pcx")) << c.name;
  }
}

TEST(RastelStatuses, WithSlashSwitchAMinusArgumentIsAMetafile) {
  // "-" is the switch character here, so "/x" style names are metafiles: a
  // name that looks like an option of the other kind fails as a file.
  kt::TempDir dir;
  kt::writeFile(dir / "a.cgm", squareMetafile({}));
  // Read as an option, "/B" would select black and white and the run would succeed; the -1000
  // shows that it was tried as a file.
  kt::RunResult r = kt::rastelIn(dir, {"/B", "a.cgm"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("status = -1000\n"), std::string::npos);
  EXPECT_TRUE(kt::exists(dir / "a.pcx"));
}

TEST(RastelStatuses, DirectoryAsMetafileCannotBeOpened) {
  kt::TempDir dir;
  mkdir((dir / "sub").c_str(), 0755);
  kt::writeFile(dir / "a.cgm", squareMetafile({}));
  // The directory is not the last argument, so it is no target and is treated as a metafile. The
  // status goes to standard output and the system's reason to standard error.
  kt::RunResult r = kt::rastelIn(dir, {"sub", "a.cgm"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("status = -1000\n"), std::string::npos) << r.out;
  EXPECT_EQ(r.err, kt::bin("rastel") + ": sub: Is a directory\n");
}

TEST(RastelStatuses, NoPcxFileIsWrittenOverAMetafile) {
  kt::TempDir dir;
  std::string cgm = squareMetafile({});
  kt::writeFile(dir / "pic.pcx", cgm);  // a metafile that happens to end in .pcx
  kt::writeFile(dir / "a.cgm", cgm);
  // Drawing b.cgm would write through this link into a.cgm. Comparing names alone would miss that,
  // as "b.pcx" is not among the arguments.
  ASSERT_EQ(symlink("a.cgm", (dir / "b.pcx").c_str()), 0);
  kt::writeFile(dir / "b.cgm", cgm);
  // a.cgm comes last, so the check for b.cgm has to know metafiles that are still to be processed.
  kt::RunResult r = kt::rastelIn(dir, {"pic.pcx", "b.cgm", "a.cgm"});
  EXPECT_EQ(r.exitCode, 1);
  std::string p = kt::bin("rastel");
  EXPECT_EQ(r.out, kBanner + p + ": \"pic.pcx\" is a metafile of this run; not overwritten.\n\r" +
                       p + ": \"b.pcx\" is a metafile of this run; not overwritten.\n\r");
  EXPECT_EQ(kt::readFile(dir / "pic.pcx"), cgm);
  EXPECT_EQ(kt::readFile(dir / "a.cgm"), cgm);
  // The refusals concern single outputs only: a.cgm is intact and gets its own picture.
  EXPECT_TRUE(kt::decodePcx(kt::readFile(dir / "a.pcx")).valid);
}

TEST(RastelStatuses, WriteToAFullDeviceIsAFailure) {
  kt::TempDir dir;
  kt::writeFile(dir / "a.cgm", squareMetafile({}));
  // The device opens normally and fails each write with "no space left", so the error appears
  // during writing and not on opening.
  ASSERT_EQ(symlink("/dev/full", (dir / "a.pcx").c_str()), 0);
  kt::RunResult r = kt::rastelIn(dir, {"a.cgm"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.out.find("writing PCX file\n\r"), std::string::npos) << r.out;
}

// ---- files a real system has, and what the exit code says ----

TEST(RastelFiles, PipeIsReadOnceIntoMemory) {
  kt::TempDir dir;
  std::string cgm = squareMetafile({{522, 1}, {523, 5}});
  kt::writeFile(dir / "pic.cgm", cgm);
  ASSERT_EQ(kt::rastelIn(dir, {"pic.cgm"}).exitCode, 0);
  kt::RunOptions options;
  options.cwd = dir.path();
  options.input = cgm;
  kt::RunResult r = kt::run({kt::bin("rastel"), "/dev/stdin"}, options);
  EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
  EXPECT_EQ(r.out, kBanner);
  // The output is named after the last part of the path, "stdin". Equal bytes show that input
  // which cannot be rewound is drawn just like a regular file.
  EXPECT_EQ(kt::readFile(dir / "stdin.pcx"), kt::readFile(dir / "pic.pcx"));
  // The first 20 bytes hold the start of the metafile but not its end, hence -1002 and not -1001.
  kt::RunResult cut = kt::run({kt::bin("rastel"), "-Z9", "/dev/stdin"},
                              kt::RunOptions{dir.path(), cgm.substr(0, 20), {}, 30});
  EXPECT_EQ(cut.exitCode, 1);
  EXPECT_NE(cut.out.find("status = -1002\n"), std::string::npos) << cut.out;
}

TEST(RastelFiles, EndlessDeviceIsRefusedAboveTheLimit) {
  kt::TempDir dir;
  // This device never reports an end of file, so without a size limit the read would not finish.
  // Passing the limit is reported like a file that cannot be opened.
  kt::RunResult r = kt::rastelIn(dir, {"/dev/zero"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, kBanner + "status = -1000\n" + kt::bin("rastel") +
                       ": error opening CGM file \"/dev/zero\"; not processed.\n\r");
  EXPECT_EQ(r.err, kt::bin("rastel") + ": /dev/zero: File too large\n");
  EXPECT_FALSE(kt::exists(dir / "zero.pcx"));
}

TEST(RastelFiles, SecondMetafileOfTheSamePcxNameIsRefused) {
  kt::TempDir dir;
  mkdir((dir / "a").c_str(), 0755);
  mkdir((dir / "b").c_str(), 0755);
  // The two metafiles differ in an attribute, so that a picture of b written over that of a can
  // show up in the byte comparison below.
  kt::writeFile(dir / "a/pic.cgm", squareMetafile({{522, 1}}));
  kt::writeFile(dir / "b/pic.cgm", squareMetafile({}));
  // Also shows that a missing target folder is not created by the run.
  kt::RunResult first = kt::rastelIn(dir, {"a/pic.cgm", "out/"});
  ASSERT_EQ(first.exitCode, 1) << "out/ does not exist yet";
  mkdir((dir / "out").c_str(), 0755);
  ASSERT_EQ(kt::rastelIn(dir, {"a/pic.cgm", "out"}).exitCode, 0);
  // The picture of a/pic.cgm drawn alone, which both runs below have to leave in place.
  const std::string picture = kt::readFile(dir / "out/pic.pcx");
  std::string p = kt::bin("rastel");
  // The first run has two files with the same base name, the second names one file twice. In both,
  // the first metafile is drawn and the second refused, since they would share one output.
  for (std::vector<std::string> args : {std::vector<std::string>{"a/pic.cgm", "b/pic.cgm", "out"},
                                        {"a/pic.cgm", "a/pic.cgm", "out/"}}) {
    kt::RunResult r = kt::rastelIn(dir, args);
    EXPECT_EQ(r.exitCode, 1) << args[1];
    // The message shows the target with its slash: "out" gains one, "out/" stays as it is.
    std::string target = args[2] == "out" ? "out/" : args[2];
    EXPECT_EQ(r.out, kBanner + p + ": \"" + target +
                         "pic.pcx\" holds the picture of an earlier metafile; \"" + args[1] +
                         "\" not processed.\n\r")
        << args[1];
    EXPECT_EQ(kt::readFile(dir / "out/pic.pcx"), picture) << args[1];
  }
}

TEST(RastelFiles, MissingNameIsNamedOnStandardError) {
  kt::TempDir dir;
  kt::writeFile(dir / "a.cgm", squareMetafile({}));
  std::string p = kt::bin("rastel");
  // As the only argument, the missing name is also the last one, so the usage text follows. Ahead
  // of a valid metafile it is just one failed file and the run goes on.
  kt::RunResult usage = kt::rastelIn(dir, {"harbor.cgm"});
  EXPECT_EQ(usage.exitCode, 1);
  EXPECT_EQ(usage.out, kBanner + kUsage);
  EXPECT_EQ(usage.err, p + ": harbor.cgm: No such file or directory\n");
  kt::RunResult middle = kt::rastelIn(dir, {"harbor.cgm", "a.cgm"});
  EXPECT_EQ(middle.exitCode, 1);
  EXPECT_EQ(middle.err, p + ": harbor.cgm: No such file or directory\n");
  EXPECT_TRUE(kt::exists(dir / "a.pcx"));
}

TEST(RastelFiles, PcxWriteErrorNamesTheFileAndTheReason) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string pcx, reason;
  };
  const Case cases[] = {
      {"missing target", {"a.cgm", "nowhere/"}, "nowhere/a.pcx", "No such file or directory"},
      {"full device", {"b.cgm"}, "b.pcx", "No space left on device"},
  };
  for (const Case& c : cases) {
    kt::TempDir dir;
    kt::writeFile(dir / "a.cgm", squareMetafile({}));
    kt::writeFile(dir / "b.cgm", squareMetafile({}));
    ASSERT_EQ(symlink("/dev/full", (dir / "b.pcx").c_str()), 0);
    kt::RunResult r = kt::rastelIn(dir, c.args);
    EXPECT_EQ(r.exitCode, 1) << c.name;
    // Standard output is the same for both causes; only standard error tells them apart.
    EXPECT_EQ(r.out, kBanner + kt::bin("rastel") + " : error -2 writing PCX file\n\r") << c.name;
    EXPECT_EQ(r.err, kt::bin("rastel") + ": " + c.pcx + ": " + c.reason + "\n") << c.name;
  }
}

TEST(RastelCommandLine, NumberWithTwoSignsLeavesTheDriver) {
  kt::TempDir dir;
  // The malformed number is dropped and the default driver stays, as the 640 by 480 screen shows.
  kt::PcxImage img = drawn(dir, squareMetafile({}), {"-Z--1"});
  EXPECT_EQ(img.hres, 640);
  EXPECT_EQ(img.vres, 480);
}

// ---- windows of the worked examples ----

TEST(RastelWindows, WorkedExamplesInTheHeaders) {
  struct Case {
    const char* name;
    std::vector<std::string> opts;
    std::vector<int> corner;  // the far corner of the box from (0, 0)
    // Expected header values. The left edge is a multiple of 8, so that rows start on a whole
    // byte: for height 244 the window begins at 197 and is stored from 192. Row 192 to 441 has 250
    // pixels, which at one bit per plane need 31.25 and so take 32 bytes.
    int x1, y1, x2, y2, hres, vres, nplanes, bplin;
  };
  const Case cases[] = {
      {"VGA", {}, {939, 939}, 80, 0, 559, 479, 640, 480, 4, 60},
      {"VGA H 244", {"-H", "244"}, {939, 939}, 192, 0, 441, 244, 640, 480, 4, 32},
      {"VGA H 244 black and white",
       {"-H", "244", "-B"},
       {939, 939},
       192,
       0,
       441,
       244,
       640,
       480,
       1,
       32},
      {"EGA", {"-Z3"}, {1999, 999}, 0, 12, 639, 337, 640, 350, 4, 80},
      {"EGA 64 KB", {"-Z4"}, {1999, 999}, 120, 0, 514, 199, 640, 200, 4, 50},
      {"EGA black and white", {"-Z3", "-B"}, {1999, 999}, 120, 0, 514, 199, 640, 350, 1, 50},
      // 1000 * 0.155 lies just below 155 in extended precision: the picture is
      // 154 pixels high, and the window one pixel higher than in double arithmetic.
      {"CGA", {"-Z1"}, {1999, 999}, 0, 16, 319, 181, 320, 200, 1, 80},
      {"CGA black and white", {"-Z1", "-B"}, {1999, 999}, 120, 0, 514, 199, 640, 200, 1, 50},
  };
  for (const Case& c : cases) {
    kt::TempDir dir;
    int x = c.corner[0], y = c.corner[1];
    // A single diagonal line is enough, since the window depends only on the extent of the points.
    kt::PcxImage img = drawn(dir, metafile({{401, 0, 0, x, y}}), c.opts);
    EXPECT_EQ(img.x1, c.x1) << c.name;
    EXPECT_EQ(img.y1, c.y1) << c.name;
    EXPECT_EQ(img.x2, c.x2) << c.name;
    EXPECT_EQ(img.y2, c.y2) << c.name;
    EXPECT_EQ(img.hres, c.hres) << c.name;
    EXPECT_EQ(img.vres, c.vres) << c.name;
    EXPECT_EQ(img.nplanes, c.nplanes) << c.name;
    EXPECT_EQ(img.bplin, c.bplin) << c.name;
  }
}

TEST(RastelWindows, MetafileWithoutPointsGivesASmallBlankPicture) {
  kt::TempDir dir;
  kt::PcxImage img = drawn(dir, metafile({{504, 3}}), {});
  EXPECT_EQ(img.x1, 80);  // the point (0, 0) at (85, 474) with its margin
  EXPECT_EQ(img.y1, 469);
  EXPECT_EQ(img.x2, 90);
  EXPECT_EQ(img.y2, 479);
  for (const auto& row : img.px) {
    // The window is 11 pixels wide, from 80 to 90, and index 15 is the blank background.
    for (int x = 0; x < 11; ++x) EXPECT_EQ(row[x], 15);
  }
}

}  // namespace
