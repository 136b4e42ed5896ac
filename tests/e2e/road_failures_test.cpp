// scripts/convert when the road fails: the failing program's exit code, the
// result left as it was, no working file behind; and refused metafiles.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "road_support.h"

namespace {

namespace fs = std::filesystem;

/// A folder for the road with its own TMPDIR, so working folders left behind show.
struct Scratch {
  kt::TempDir dir;
  Scratch() { fs::create_directory(tmp()); }
  std::string tmp() const { return dir / "tmp"; }
  kt::RunResult convert(const std::string& in, const std::string& target,
                        const std::string& out) const {
    return road::Convert(in, target, out, "", {"TMPDIR=" + tmp()});
  }
  bool tmpEmpty() const { return fs::is_empty(tmp()); }
};

/// What the input file holds.
enum class Input { None, Folder, Text, Sample };

struct Failure {
  const char* name;
  Input input;
  const char* target;
  int exitCode;  ///< the failing program's
  const char* program;
  friend void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }
};

class FailedRoad : public ::testing::TestWithParam<Failure> {};

TEST_P(FailedRoad, PassesTheExitCodeAndKeepsTheResult) {
  const Failure& f = GetParam();
  for (bool existing : {false, true}) {
    Scratch s;
    const std::string in = s.dir / "in.cgm";
    if (f.input == Input::Folder) fs::create_directory(in);
    if (f.input == Input::Text) kt::writeFile(in, "just some text\n");
    if (f.input == Input::Sample) kt::writeFile(in, kt::readFile(road::Sample("harbour.cgm")));
    const std::string out = s.dir / "out.cgm";
    if (existing) kt::writeFile(out, "older result");
    const kt::RunResult r = s.convert(in, f.target, out);
    EXPECT_EQ(r.exitCode, f.exitCode) << r.err;
    EXPECT_NE(r.err.find(std::string(f.program) + " "), std::string::npos) << r.err;
    if (existing) {
      EXPECT_EQ(kt::readFile(out), "older result");
    } else {
      EXPECT_FALSE(kt::exists(out));
    }
    EXPECT_TRUE(s.tmpEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedRoad,
    ::testing::Values(Failure{"missing input", Input::None, "04", 1, "mflist"},
                      Failure{"input folder", Input::Folder, "04", 1, "mflist"},
                      Failure{"no metafile", Input::Text, "04", 255, "mflist"},
                      Failure{"target 16", Input::Sample, "16", 1, "tintwork"},
                      Failure{"empty target", Input::Sample, "", 1, "tintwork"}),
    [](const auto& p) {
      std::string name = p.param.name;
      for (char& c : name) {
        if (c == ' ') c = '_';
      }
      return name;
    });

TEST(FailedRoad, WrongArgumentCountIsAUsageError) {
  kt::RunOptions options;
  options.env = {road::BinEnv()};
  const kt::RunResult r = kt::run({kt::source("scripts/convert"), "a.cgm", "04"}, options);
  EXPECT_EQ(r.exitCode, 64);
  EXPECT_NE(r.err.find("usage: "), std::string::npos);
}

/// The maker's sample with its description replaced (or removed when empty).
std::vector<std::string> WithDescription(const std::string& description) {
  const auto listed = road::List(road::Sample("harbour.cgm")).lines;
  std::vector<std::string> lines;
  for (size_t i = 0; i < listed.size(); ++i) {
    if (listed[i] == "Clipharbor Metafile No. 3") {
      if (description.empty()) {
        lines.pop_back();  // the code line of the description goes too
        continue;
      }
      lines.push_back(description);
    } else {
      lines.push_back(listed[i]);
    }
  }
  return lines;
}

/// The permission bits of a file.
unsigned Mode(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

/// The lines of a text that contain the word.
size_t LinesWith(const std::string& text, const std::string& word) {
  size_t n = 0;
  for (const std::string& line : kt::lines(text)) n += line.find(word) != std::string::npos;
  return n;
}

struct Refusal {
  const char* name;
  const char* description;  ///< "" for none
  const char* reason;       ///< what the refusal line says
  friend void PrintTo(const Refusal& r, std::ostream* os) { *os << r.name; }
};

class RefusedRoad : public ::testing::TestWithParam<Refusal> {};

// A refused metafile comes out as a byte-for-byte copy of the input, with one
// line saying why and exit code 65; the result keeps its permission bits.
TEST_P(RefusedRoad, CopiesTheInputByteForByte) {
  const Refusal& f = GetParam();
  Scratch s;
  ASSERT_EQ(road::Build(WithDescription(f.description), s.dir / "foreign.cgm"), 0);
  const std::string input = kt::readFile(s.dir / "foreign.cgm");
  for (const char* target : {"04", "ZTK"}) {
    kt::writeFile(s.dir / "out.cgm", "older result");
    ASSERT_EQ(chmod((s.dir / "out.cgm").c_str(), 0600), 0);
    const kt::RunResult r = s.convert(s.dir / "foreign.cgm", target, s.dir / "out.cgm");
    EXPECT_EQ(r.exitCode, 65) << r.err;
    EXPECT_EQ(kt::readFile(s.dir / "out.cgm"), input) << target;
    EXPECT_EQ(Mode(s.dir / "out.cgm"), 0600u);
    EXPECT_EQ(kt::readFile(s.dir / "foreign.cgm"), input);
    EXPECT_EQ(LinesWith(r.err, "refused by tintwork"), 1u) << r.err;
    EXPECT_NE(r.err.find(f.reason), std::string::npos) << r.err;
    EXPECT_TRUE(s.tmpEmpty());
  }
  const kt::RunResult piped = s.convert(s.dir / "foreign.cgm", "04", "/dev/stdout");
  EXPECT_EQ(piped.exitCode, 65);
  EXPECT_EQ(piped.out, input);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedRoad,
    ::testing::Values(
        Refusal{"foreign", "Some other picture", "\"Some other picture\" is neither"},
        Refusal{"none", "", "it has no Metafile Description"},
        Refusal{"line_art_tag", "Some picture TINTWORK/104", "\"Some picture TINTWORK/104\""},
        Refusal{"unknown_tag", "Clipharbor Metafile No. 3 TINTWORK/099", "TINTWORK/099\""}),
    [](const auto& p) { return std::string(p.param.name); });

// A refusal is the road's one line naming IN and why, whatever the target; nothing
// of tintwork's working files.
TEST(RefusedRoad, SaysOneLineNamingTheInput) {
  Scratch s;
  ASSERT_EQ(road::Build(WithDescription(""), s.dir / "plain.cgm"), 0);
  for (const char* target : {"04", "ZTKBOAT", "15"}) {
    const kt::RunResult r = s.convert(s.dir / "plain.cgm", target, s.dir / "out.cgm");
    EXPECT_EQ(r.exitCode, 65) << r.err;
    EXPECT_EQ(r.err, "kelvane-convert: " + (s.dir / "plain.cgm") +
                         " refused by tintwork: it has no Metafile Description; " +
                         (s.dir / "out.cgm") + " is an unchanged copy\n")
        << target;
  }
}

// A rewrite that leaves the text as it was (the tag already there) is no refusal.
TEST(RefusedRoad, SameTagAgainIsAConversion) {
  Scratch s;
  ASSERT_EQ(s.convert(road::Sample("harbour.cgm"), "02", s.dir / "once.cgm").exitCode, 0);
  const kt::RunResult r = s.convert(s.dir / "once.cgm", "02", s.dir / "twice.cgm");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(road::List(s.dir / "twice.cgm").lines, road::List(s.dir / "once.cgm").lines);
}

// A replaced result keeps its permission bits; a new one gets those of the umask.
TEST(ConvertScript, ResultKeepsItsPermissions) {
  Scratch s;
  for (unsigned mode : {0600u, 0640u, 0755u}) {
    kt::writeFile(s.dir / "out.cgm", "older result");
    ASSERT_EQ(chmod((s.dir / "out.cgm").c_str(), mode), 0);
    ASSERT_EQ(s.convert(road::Sample("harbour.cgm"), "04", s.dir / "out.cgm").exitCode, 0);
    EXPECT_EQ(Mode(s.dir / "out.cgm"), mode);
    EXPECT_EQ(road::List(s.dir / "out.cgm").exitCode, 0);
  }
  // The owner too, where this process may give the file to another user.
  if (geteuid() == 0) {
    ASSERT_EQ(chown((s.dir / "out.cgm").c_str(), 65534, 65534), 0);
    ASSERT_EQ(s.convert(road::Sample("harbour.cgm"), "04", s.dir / "out.cgm").exitCode, 0);
    struct stat st {};
    ASSERT_EQ(stat((s.dir / "out.cgm").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
  }
  const mode_t mask = umask(022);
  umask(mask);
  ASSERT_EQ(s.convert(road::Sample("harbour.cgm"), "04", s.dir / "new.cgm").exitCode, 0);
  EXPECT_EQ(Mode(s.dir / "new.cgm"), 0666u & ~mask);
}

// What a program of the road says on standard error reaches the user, and the road
// still succeeds: tintwork, which the road starts from beside it, here a stand-in
// that says a line and runs the real one.
TEST(ConvertScript, PassesOnWhatTheProgramsSay) {
  Scratch s;
  const fs::path bin = KELVANE_BIN_DIR;
  fs::create_directory(s.dir / "bin");
  for (const char* program : {"kelvane-convert", "mflist", "mfbuild"}) {
    fs::create_symlink(bin / program, s.dir / ("bin/" + std::string(program)));
  }
  kt::writeFile(s.dir / "bin/tintwork", "#!/bin/sh\necho 'tintwork: a warning' >&2\nexec " +
                                            (bin / "tintwork").string() + " \"$@\"\n");
  ASSERT_EQ(chmod((s.dir / "bin/tintwork").c_str(), 0755), 0);
  kt::RunOptions options;
  options.env = {"KELVANE_BIN=" + (s.dir / "bin"), "TMPDIR=" + s.tmp()};
  const kt::RunResult r =
      kt::run({kt::source("scripts/convert"), road::Sample("harbour.cgm"), "04", s.dir / "out.cgm"},
              options);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "tintwork: a warning\n");
  EXPECT_EQ(road::List(s.dir / "out.cgm").exitCode, 0);
  EXPECT_TRUE(s.tmpEmpty());
}

// A closed standard input is the end of input: the road still converts.
TEST(ConvertScript, ClosedStandardInput) {
  Scratch s;
  kt::RunOptions options;
  options.env = {road::BinEnv(), "TMPDIR=" + s.tmp()};
  const kt::RunResult r =
      kt::run({"/bin/bash", "-c",
               kt::source("scripts/convert") + " " + road::Sample("harbour.cgm") + " 04 " +
                   (s.dir / "out.cgm") + " <&-"},
              options);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(road::List(s.dir / "out.cgm").exitCode, 0);
  EXPECT_TRUE(s.tmpEmpty());
}

// mflist's warning on a string that begins with "." reaches the road's user.
TEST(ConvertScript, PassesOnMflistsWarning) {
  Scratch s;
  std::string sample = kt::readFile(road::Sample("harbour.cgm"));
  const size_t at = sample.find("KELVANE SAMPLE");
  ASSERT_NE(at, std::string::npos);
  sample.replace(at, 14, "./plot0000.cgm");
  kt::writeFile(s.dir / "dot.cgm", sample);
  const kt::RunResult r = s.convert(s.dir / "dot.cgm", "04", s.dir / "out.cgm");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("mflist: warning: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("\"./plot0000.cgm\""), std::string::npos) << r.err;
  EXPECT_EQ(road::List(s.dir / "out.cgm").exitCode, 0);
  EXPECT_TRUE(s.tmpEmpty());
}

// A relative program folder still names the programs once the road has moved
// into its working folder.
TEST(ConvertScript, RelativeProgramFolder) {
  Scratch s;
  const fs::path bin = KELVANE_BIN_DIR;
  kt::RunOptions options;
  options.cwd = bin.parent_path();
  options.env = {"KELVANE_BIN=" + bin.filename().string()};
  const kt::RunResult r =
      kt::run({kt::source("scripts/convert"), road::Sample("harbour.cgm"), "04", s.dir / "out.cgm"},
              options);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(road::List(s.dir / "out.cgm").exitCode, 0);
}

// A folder given as the result is refused; nothing is put inside it.
TEST(ConvertScript, ResultThatIsAFolder) {
  Scratch s;
  fs::create_directory(s.dir / "out");
  const kt::RunResult r = s.convert(road::Sample("harbour.cgm"), "04", s.dir / "out");
  EXPECT_EQ(r.exitCode, 73);
  EXPECT_NE(r.err.find("is a directory"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_empty(s.dir / "out"));
  EXPECT_TRUE(s.tmpEmpty());
}

// A device is written through, never replaced by a file; a full one fails.
TEST(ConvertScript, ResultOnAFullDevice) {
  Scratch s;
  const kt::RunResult r = s.convert(road::Sample("harbour.cgm"), "04", "/dev/full");
  EXPECT_EQ(r.exitCode, 73);
  EXPECT_NE(r.err.find("cannot write /dev/full"), std::string::npos) << r.err;
  struct stat st {};
  ASSERT_EQ(stat("/dev/full", &st), 0);
  EXPECT_TRUE(S_ISCHR(st.st_mode));
  EXPECT_TRUE(s.tmpEmpty());
}

TEST(ConvertScript, ResultOnStandardOutput) {
  Scratch s;
  const kt::RunResult r = s.convert(road::Sample("harbour.cgm"), "04", "/dev/stdout");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(s.convert(road::Sample("harbour.cgm"), "04", s.dir / "out.cgm").exitCode, 0);
  EXPECT_EQ(r.out, kt::readFile(s.dir / "out.cgm"));
}

// A link to a result replaces the file it names and stays a link; a result in a
// folder that does not exist fails after the road, leaving no staged file.
TEST(ConvertScript, ResultThroughALinkAndInAMissingFolder) {
  Scratch s;
  kt::writeFile(s.dir / "real.cgm", "older result");
  fs::create_symlink("real.cgm", s.dir / "link.cgm");
  ASSERT_EQ(s.convert(road::Sample("harbour.cgm"), "04", s.dir / "link.cgm").exitCode, 0);
  EXPECT_TRUE(fs::is_symlink(s.dir / "link.cgm"));
  EXPECT_EQ(road::List(s.dir / "real.cgm").exitCode, 0);

  const kt::RunResult r = s.convert(road::Sample("harbour.cgm"), "04", s.dir / "none/out.cgm");
  EXPECT_EQ(r.exitCode, 73);
  EXPECT_TRUE(s.tmpEmpty());
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(s.dir.path())) {
    names.push_back(e.path().filename());
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"link.cgm", "real.cgm", "tmp"}));
}

// Converting a file into itself works: the input is read whole before the result lands.
TEST(ConvertScript, ResultOverItsInput) {
  Scratch s;
  kt::writeFile(s.dir / "pic.cgm", kt::readFile(road::Sample("harbour.cgm")));
  ASSERT_EQ(s.convert(s.dir / "pic.cgm", "04", s.dir / "pic.cgm").exitCode, 0);
  ASSERT_EQ(s.convert(road::Sample("harbour.cgm"), "04", s.dir / "direct.cgm").exitCode, 0);
  EXPECT_EQ(kt::readFile(s.dir / "pic.cgm"), kt::readFile(s.dir / "direct.cgm"));
}

}  // namespace
