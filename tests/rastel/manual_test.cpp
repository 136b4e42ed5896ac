// The examples of rastel's manual page, run as the page shows them: each command between
// .EX and .EE goes to the shell in a folder holding the files it names.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/run.h"
#include "tests/rastel/rastelrun.h"
#include "truecgm.h"

namespace {

using namespace kt;

/// A command of the page as typed: the page's escapes of roff read back.
std::string unescaped(std::string line) {
  const std::pair<std::string, std::string> escapes[] = {
      {"\\-", "-"}, {"\\(aq", "'"}, {"\\e", "\\"}, {"\\&", ""}};
  for (const auto& [from, to] : escapes) {
    for (size_t at = line.find(from); at != std::string::npos; at = line.find(from, at + to.size()))
      line.replace(at, from.size(), to);
  }
  return line;
}

/// The lines between .EX and .EE of the page.
std::vector<std::string> examples(const std::string& page) {
  std::vector<std::string> found;
  bool inside = false;
  for (const std::string& line : lines(page)) {
    if (line == ".EX") {
      inside = true;
    } else if (line == ".EE") {
      inside = false;
    } else if (inside) {
      found.push_back(unescaped(line));
    }
  }
  return found;
}

TEST(RastelManual, EveryExampleRuns) {
  const std::vector<std::string> commands = examples(readFile(source("man/rastel.1")));
  ASSERT_EQ(commands.size(), 3u);
  TempDir dir;
  const std::string sample = readFile(source("samples/harbour.cgm"));
  ASSERT_FALSE(sample.empty());
  writeFile(dir / "boat.cgm", sample);
  ASSERT_EQ(mkdir((dir / "clipart").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((dir / "pictures").c_str(), 0755), 0);
  writeFile(dir / "clipart/harbour.cgm", sample);
  writeFile(dir / "clipart/two.cgm", metafile({"", ""}));
  writeFile(dir / "slides.cgm", metafile({"", "", ""}));
  const std::string bins = bin("rastel").substr(0, bin("rastel").rfind('/'));
  for (const std::string& command : commands) {
    RunOptions options;
    options.cwd = dir.path();
    options.env = {"PATH=" + bins + ":/usr/bin:/bin"};
    const RunResult r = run({"/bin/sh", "-c", command}, options);
    EXPECT_EQ(r.exitCode, 0) << command << "\n" << r.out << r.err;
  }
  // What the three examples promise.
  for (const char* file : {"boat.pcx", "boat.png", "pictures/harbour.png", "pictures/two.png",
                           "pictures/two-2.png", "slides.pcx", "slides-2.pcx", "slides-3.pcx"}) {
    EXPECT_TRUE(exists(dir / file)) << file;
  }
  EXPECT_EQ(readFile(dir / "boat.png").substr(1, 3), "PNG");
}

}  // namespace
