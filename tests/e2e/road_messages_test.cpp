// What the road says: a target it does not know before anything runs, a refusal in
// one line of its own, the reason of every failed write, --help and --version.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "road_support.h"

namespace {

namespace fs = std::filesystem;

/// A folder with stand-ins for the programs, a TMPDIR of its own and the sample;
/// the road itself is this build's (not the one scripts/convert falls back on).
struct StandIns {
  kt::TempDir dir;
  StandIns() {
    for (const char* sub : {"bin", "tmp"}) fs::create_directory(dir / sub);
    real("kelvane-convert");
    kt::writeFile(dir / "in.cgm", kt::readFile(road::Sample("harbour.cgm")));
  }
  /// A program of the road as a shell script.
  void script(const std::string& program, const std::string& body) const {
    kt::writeFile(dir / ("bin/" + program), "#!/bin/sh\n" + body);
    chmod((dir / ("bin/" + program)).c_str(), 0755);
  }
  /// A program of the road as the real one.
  void real(const std::string& program) const {
    fs::create_symlink(fs::path(KELVANE_BIN_DIR) / program, dir / ("bin/" + program));
  }
  kt::RunResult convert(const std::string& in, const std::string& target,
                        const std::string& out) const {
    kt::RunOptions options;
    options.env = {"KELVANE_BIN=" + (dir / "bin"), "TMPDIR=" + (dir / "tmp")};
    return kt::run({kt::source("scripts/convert"), in, target, out}, options);
  }
};

class UnknownTarget : public ::testing::TestWithParam<const char*> {};

// A target tintwork does not know is named with the targets there are before any
// program runs ("4" is no target: "04" is), exit code 1 as tintwork gives it.
TEST_P(UnknownTarget, IsRefusedBeforeAnythingRuns) {
  StandIns s;
  for (const char* program : {"mflist", "tintwork", "mfbuild"}) {
    s.script(program, "echo " + std::string(program) + " >>\"" + (s.dir / "ran") + "\"\n");
  }
  kt::writeFile(s.dir / "out.cgm", "older result");
  for (const std::string& in : {s.dir / "in.cgm", s.dir / "boat.cgm"}) {
    const kt::RunResult r = s.convert(in, GetParam(), s.dir / "out.cgm");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.err, "kelvane-convert: \"" + std::string(GetParam()) +
                         "\" is not a target tintwork knows (01 to 15, or ZTK[label] for line "
                         "art)\n");
    EXPECT_FALSE(kt::exists(s.dir / "ran")) << kt::readFile(s.dir / "ran");
    EXPECT_EQ(kt::readFile(s.dir / "out.cgm"), "older result");
    EXPECT_TRUE(fs::is_empty(s.dir / "tmp"));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, UnknownTarget,
                         ::testing::Values("4", "16", "00", "", "004", "ztk", " 04", "TK"));

// tintwork's own line about a refused tempcgm.txt gives way to the road's line naming
// IN; everything else tintwork says is passed on as it comes, a line that only begins
// like that one and a last line without its line end too.
TEST(RoadMessages, RefusalLineReplacesTintworksOwn) {
  StandIns s;
  s.real("mflist");
  s.real("mfbuild");
  s.script("tintwork",
           "printf 'before\\n' >&2\n"
           "printf 'tintwork: tempcgm.txt is not a clip-art metafile this program can rewrite; "
           "copied unchanged\\n' >&2\n"
           "printf 'tintwork: tempcgm.txt is not a clip-art metafile\\n' >&2\n"
           "printf 'after' >&2\n"
           "cp tempcgm.txt newcgm.txt && rm tempcgm.txt\n");
  const std::string input = kt::readFile(s.dir / "in.cgm");
  const kt::RunResult r = s.convert(s.dir / "in.cgm", "04", s.dir / "out.cgm");
  EXPECT_EQ(r.exitCode, 65);
  EXPECT_EQ(r.err,
            "before\ntintwork: tempcgm.txt is not a clip-art metafile\nafter"
            "kelvane-convert: " +
                (s.dir / "in.cgm") +
                " refused by tintwork: its Metafile Description \"Clipharbor Metafile "
                "No. 3\" is neither the maker's clip art nor a metafile tintwork has "
                "rewritten; " +
                (s.dir / "out.cgm") + " is an unchanged copy\n");
  EXPECT_EQ(kt::readFile(s.dir / "out.cgm"), input);
  EXPECT_TRUE(fs::is_empty(s.dir / "tmp"));
}

struct WriteFailure {
  const char* name;
  const char* out;     ///< below the scratch folder unless absolute
  const char* reason;  ///< the system's words for it
  friend void PrintTo(const WriteFailure& w, std::ostream* os) { *os << w.name; }
};

class FailedWrite : public ::testing::TestWithParam<WriteFailure> {};

// A result that cannot be written says which and why, converted or refused alike.
TEST_P(FailedWrite, NamesTheReason) {
  const WriteFailure& w = GetParam();
  StandIns s;
  s.real("mflist");
  s.real("mfbuild");
  s.real("tintwork");
  const std::string out = w.out[0] == '/' ? std::string(w.out) : s.dir / w.out;
  // A foreign description: refused, and so copied.
  std::string foreign = kt::readFile(road::Sample("harbour.cgm"));
  const size_t at = foreign.find("Clipharbor");
  ASSERT_NE(at, std::string::npos);
  foreign.replace(at, 10, "Otherplace");
  kt::writeFile(s.dir / "foreign.cgm", foreign);
  for (const std::string& in : {s.dir / "in.cgm", s.dir / "foreign.cgm"}) {
    const kt::RunResult r = s.convert(in, "04", out);
    EXPECT_EQ(r.exitCode, 73) << r.err;
    EXPECT_NE(r.err.find("kelvane-convert: cannot write " + out + ": " + w.reason + "\n"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(fs::is_empty(s.dir / "tmp"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FailedWrite,
    ::testing::Values(WriteFailure{"missing_folder", "none/out.cgm", "No such file or directory"},
                      WriteFailure{"full_device", "/dev/full", "No space left on device"},
                      WriteFailure{"under_a_file", "in.cgm/out.cgm", "Not a directory"}),
    [](const auto& p) { return std::string(p.param.name); });

// --help and --version as the only argument answer on standard output; the build
// tree's scripts/convert answers as the program does.
TEST(RoadMessages, HelpAndVersion) {
  for (const std::string& road :
       {kt::source("scripts/convert"), std::string(KELVANE_BIN_DIR) + "/kelvane-convert"}) {
    kt::RunOptions options;
    options.env = {road::BinEnv()};
    const kt::RunResult version = kt::run({road, "--version"}, options);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "kelvane-convert (Kelvane) 1.0\n");
    const kt::RunResult help = kt::run({road, "--help"}, options);
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_EQ(help.out.rfind("usage: kelvane-convert IN.cgm TARGET OUT.cgm\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("ZTK[label]"), std::string::npos);
    EXPECT_EQ(help.err, "");
    const kt::RunResult usage = kt::run({road, "--help", "04"}, options);
    EXPECT_EQ(usage.exitCode, 64);
    EXPECT_EQ(usage.err, "usage: kelvane-convert IN.cgm TARGET OUT.cgm\n");
  }
}

// scripts/convert away from a build, with no kelvane-convert in KELVANE_BIN, says so.
TEST(RoadMessages, ScriptWithoutTheProgram) {
  StandIns s;
  fs::create_directory(s.dir / "scripts");
  fs::copy_file(kt::source("scripts/convert"), s.dir / "scripts/convert");
  fs::remove(s.dir / "bin/kelvane-convert");
  kt::RunOptions options;
  options.env = {"KELVANE_BIN=" + (s.dir / "bin")};
  const kt::RunResult r =
      kt::run({s.dir / "scripts/convert", s.dir / "in.cgm", "04", s.dir / "out.cgm"}, options);
  EXPECT_EQ(r.exitCode, 69);
  EXPECT_NE(r.err.find("not built"), std::string::npos) << r.err;
  EXPECT_FALSE(kt::exists(s.dir / "out.cgm"));
}

}  // namespace
