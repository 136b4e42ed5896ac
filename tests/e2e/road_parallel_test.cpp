// A whole folder converted side by side: every road keeps to its own working
// folder, so the results are those of single runs and nothing is left behind.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "road_support.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kNames = {"a.cgm", "b.cgm", "c.cgm", "d.cgm",
                                         "e.cgm", "f.cgm", "g.cgm", "h.cgm"};

/// Every file name below the folder.
std::vector<std::string> FilesBelow(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::recursive_directory_iterator(folder)) {
    names.push_back(e.path().filename());
  }
  return names;
}

TEST(ParallelRoad, EightCopiesFourAtATime) {
  kt::TempDir dir;
  for (const char* sub : {"in", "out", "tmp"}) fs::create_directory(dir / sub);
  const std::string sample = kt::readFile(road::Sample("harbour.cgm"));
  std::string list;
  for (const std::string& name : kNames) {
    kt::writeFile(dir / ("in/" + name), sample);
    list += name + "\n";
  }
  kt::RunOptions options;
  options.cwd = dir.path();
  options.input = list;
  options.env = {road::BinEnv(), "TMPDIR=" + (dir / "tmp")};
  const kt::RunResult r = kt::run(
      {"/usr/bin/xargs", "-P", "4", "-I{}", kt::source("scripts/convert"), "in/{}", "04", "out/{}"},
      options);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");

  kt::TempDir single;
  ASSERT_EQ(road::Convert(road::Sample("harbour.cgm"), "04", single / "one.cgm").exitCode, 0);
  const std::string expected = kt::readFile(single / "one.cgm");
  ASSERT_FALSE(expected.empty());
  const road::Listing listing = road::List(single / "one.cgm");
  ASSERT_EQ(listing.exitCode, 0);
  EXPECT_NE(std::find(listing.lines.begin(), listing.lines.end(), road::Tagged('0', "04")),
            listing.lines.end());
  for (const std::string& name : kNames) {
    EXPECT_EQ(kt::readFile(dir / ("out/" + name)), expected) << name;
    EXPECT_EQ(kt::readFile(dir / ("in/" + name)), sample) << name;
  }
  EXPECT_TRUE(fs::is_empty(dir / "tmp"));
  for (const std::string& name : FilesBelow(dir.path())) {
    EXPECT_NE(name, "tempcgm.txt");
    EXPECT_NE(name, "newcgm.txt");
  }
  EXPECT_EQ(FilesBelow(dir.path()).size(), 3 + 2 * kNames.size());
}

/// A folder of samples to convert, the road installed as kelvane-convert on a
/// PATH of its own, and what one conversion of each sample gives.
struct Folder {
  kt::TempDir dir;
  std::string path;
  std::vector<std::string> names;
  std::vector<std::string> expected;
  Folder() {
    for (const char* sub : {"clipart", "bin", "home", "tmp"}) fs::create_directory(dir / sub);
    fs::create_symlink(kt::source("scripts/convert"), dir / "bin/kelvane-convert");
    path = "PATH=" + (dir / "bin") + ":/usr/bin:/bin";
    for (int i = 0; i < 12; ++i) {
      const char* sample = i % 2 ? "harbour-applause.cgm" : "harbour.cgm";
      names.push_back("pic" + std::to_string(i) + ".cgm");
      kt::writeFile(dir / ("clipart/" + names.back()), kt::readFile(road::Sample(sample)));
      const kt::RunResult one = road::Convert(road::Sample(sample), "04", dir / "one.cgm");
      EXPECT_EQ(one.exitCode, 0) << one.err;
      expected.push_back(kt::readFile(dir / "one.cgm"));
    }
  }
  /// Runs the command line in the folder of samples with bash.
  kt::RunResult run(const std::string& command, std::vector<std::string> env = {}) const {
    kt::RunOptions options;
    options.cwd = dir / "clipart";
    env.insert(env.end(),
               {path, road::BinEnv(), "TMPDIR=" + (dir / "tmp"), "HOME=" + (dir / "home")});
    options.env = env;
    options.timeoutSeconds = 120;
    return kt::run({"/bin/bash", "-c", command}, options);
  }
  /// Every result is what a single conversion gives; nothing is left behind.
  void check() const {
    for (size_t i = 0; i < names.size(); ++i) {
      EXPECT_EQ(kt::readFile(dir / ("clipart/out/" + names[i])), expected[i]) << names[i];
    }
    EXPECT_EQ(FilesBelow(dir / "clipart/out").size(), names.size());
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
  }
};

// The README's command line for every core of one machine.
TEST(ParallelRoad, FolderOnEveryCore) {
  Folder f;
  const kt::RunResult r = f.run(
      "mkdir -p out && printf '%s\\n' *.cgm | xargs -P \"$(nproc)\" -I{} kelvane-convert {} 04 "
      "out/{}");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err, "");
  f.check();
}

// The README's command line for many machines, with GNU parallel. A stand-in
// for ssh runs each "machine" in a home folder of its own on this one, so the
// samples travel there and the results back as they would between machines.
TEST(ParallelRoad, FolderOverManyMachines) {
  ASSERT_TRUE(kt::exists("/usr/bin/parallel")) << "GNU parallel is not installed (scripts/deps)";
  ASSERT_TRUE(kt::exists("/usr/bin/rsync")) << "rsync is not installed (scripts/deps)";
  Folder f;
  for (const char* host : {"alpha", "beta"})
    fs::create_directories(f.dir / ("remote/" + std::string(host)));
  kt::writeFile(f.dir / "bin/ssh",
                "#!/bin/bash\n"
                "while [[ $1 == -* ]]; do shift; done\n"
                "host=$1; shift; [[ ${1:-} == -- ]] && shift\n"
                "echo \"$host\" >>\"$REMOTE.log\"\n"
                // A login sets SHELL, and parallel's worker runs the job with it:
                // without one the job never runs and still counts as done.
                "export SHELL=/bin/bash\n"
                "cd \"$REMOTE/$host\" && exec bash -c \"$*\"\n");
  ASSERT_EQ(chmod((f.dir / "bin/ssh").c_str(), 0755), 0);
  const kt::RunResult r = f.run("parallel --ssh " + (f.dir / "bin/ssh") +
                                    " -S 2/alpha,2/beta --wd ... --retries 3 --trc out/{} "
                                    "'mkdir -p out && kelvane-convert {} 04 out/{}' ::: *.cgm",
                                {"REMOTE=" + (f.dir / "remote")});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  f.check();
  // Both machines worked; what travelled to them is removed there again.
  const std::vector<std::string> hosts = kt::lines(kt::readFile(f.dir / "remote.log"));
  for (const char* host : {"alpha", "beta"}) {
    EXPECT_NE(std::find(hosts.begin(), hosts.end(), host), hosts.end()) << host;
    EXPECT_TRUE(fs::is_empty(f.dir / ("remote/" + std::string(host)))) << host;
  }
}

}  // namespace
