// The examples of kelvane-convert's manual page, run as the page gives them, in a
// folder holding the files they name; the many-machines example reaches its
// machines through a stand-in for ssh.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "road_support.h"
#include "support/manpage.h"

namespace {

namespace fs = std::filesystem;

// Takes the example commands from the man page source, lays out a scratch tree with their inputs,
// then runs them through bash one after another in the same work folder. Files written by one
// example therefore stay for the later ones and for the checks, which start only after the last
// has run. There art-04.cgm serves as the yardstick for the zipped and the clipart results.
TEST(RoadManual, ExamplesRunAsWritten) {
  ASSERT_TRUE(kt::exists("/usr/bin/parallel")) << "GNU parallel is not installed (scripts/deps)";
  ASSERT_TRUE(kt::exists("/usr/bin/rsync")) << "rsync is not installed (scripts/deps)";
  const std::vector<std::string> examples = kt::manExamples(kt::source("man/kelvane-convert.1"));
  // The checks below name the output files of particular examples, so a page with one more or one
  // fewer stops here.
  ASSERT_EQ(examples.size(), 5u);

  kt::TempDir dir;
  const fs::path work = dir / "work";
  for (const char* sub : {"work/clipart", "bin", "home", "tmp", "remote/alpha", "remote/beta"}) {
    fs::create_directories(dir / sub);
  }
  const std::string sample = kt::readFile(road::Sample("harbour.cgm"));
  kt::writeFile(work / "art.cgm", sample);
  ASSERT_EQ(kt::run({"/bin/sh", "-c", "gzip -c art.cgm >art.cgm.gz"}, {work, "", {}}).exitCode, 0);
  // Already line art before the examples start, because only a second conversion asks the
  // colouring question.
  ASSERT_EQ(road::Convert(road::Sample("harbour.cgm"), "ZTK", work / "line.cgm").exitCode, 0);
  for (const char* name : {"a.cgm", "b.cgm", "c.cgm"}) {
    kt::writeFile(work / "clipart" / name, sample);
  }
  // The machines of the last example: each a home folder of its own on this one.
  kt::writeFile(dir / "bin/ssh",
                "#!/bin/bash\n"
                "while [[ $1 == -* ]]; do shift; done\n"
                "host=$1; shift; [[ ${1:-} == -- ]] && shift\n"
                "export SHELL=/bin/bash\n"
                "cd \"$REMOTE/$host\" && exec bash -c \"$*\"\n");
  ASSERT_EQ(chmod((dir / "bin/ssh").c_str(), 0755), 0);

  kt::RunOptions options;
  options.cwd = work;
  options.timeoutSeconds = 120;
  // This build's programs come first on PATH; REMOTE is read by the ssh script to find each
  // machine's folder.
  options.env = {"PATH=" + std::string(KELVANE_BIN_DIR) + ":" + (dir / "bin") + ":/usr/bin:/bin",
                 "TMPDIR=" + (dir / "tmp"), "HOME=" + (dir / "home"), "REMOTE=" + (dir / "remote")};
  for (std::string example : examples) {
    const size_t parallel = example.find("parallel ");
    if (parallel != std::string::npos) {
      // "parallel " is 9 characters long, so the option lands right behind the command word:
      // "parallel -S" becomes "parallel --ssh .../bin/ssh -S".
      example.insert(parallel + 9, "--ssh " + (dir / "bin/ssh") + " ");
    }
    const kt::RunResult r = kt::run({"/bin/bash", "-c", example}, options);
    EXPECT_EQ(r.exitCode, 0) << example << r.err;
    EXPECT_EQ(r.err, "") << example;
  }

  const std::string converted = kt::readFile(work / "art-04.cgm");
  EXPECT_EQ(road::List(work / "art-04.cgm").exitCode, 0);
  // Compared unpacked, since a gzip header can differ for equal contents.
  const kt::RunResult unzipped = kt::run({"/bin/sh", "-c", "zcat art-04.cgm.gz"}, {work, "", {}});
  EXPECT_EQ(unzipped.out, converted);
  // Answered "y": every shape is filled again (Interior Style 1).
  const auto coloured = road::Elements(road::List(work / "coloured.cgm").lines);
  const auto styles = road::All(coloured, 522);
  // With no styles found, the loop below would pass without checking anything.
  ASSERT_FALSE(styles.empty());
  for (const road::Element* style : styles) EXPECT_EQ(road::Values(*style), std::vector<int>{1});
  // These inputs are byte copies of art.cgm, so their results must match its conversion.
  for (const char* name : {"a.cgm", "b.cgm", "c.cgm"}) {
    EXPECT_EQ(kt::readFile(work / "clipart/out" / name), converted) << name;
  }
  EXPECT_TRUE(fs::is_empty(dir / "tmp"));
  EXPECT_TRUE(fs::is_empty(dir / "remote/alpha"));
  EXPECT_TRUE(fs::is_empty(dir / "remote/beta"));
}

}  // namespace
