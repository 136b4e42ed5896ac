// The README's examples run as written, on the programs of this build, and the
// source layout in docs/building.md names every folder of the tree.
#include <fnmatch.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run.h"

namespace {

namespace fs = std::filesystem;

/// The first ```sh block after `heading` in the file.
std::string shellBlock(const std::string& file, const std::string& heading) {
  const std::string text = kt::readFile(kt::source(file));
  const size_t at = text.find(heading);
  if (at == std::string::npos) return "";
  const size_t start = text.find("```sh\n", at);
  if (start == std::string::npos) return "";
  return text.substr(start + 6, text.find("```", start + 6) - start - 6);
}

TEST(Docs, ReadmeExamplesRun) {
  const std::string script = shellBlock("README.md", "## Examples");
  ASSERT_FALSE(script.empty());
  kt::TempDir dir;
  fs::copy_file(kt::source("samples/harbour.cgm"), dir / "harbour.cgm");
  kt::RunOptions options;
  options.cwd = dir.path();
  options.env = {"PATH=" + std::string(KELVANE_BIN_DIR) + ":/usr/bin:/bin"};
  options.timeoutSeconds = 120;
  const kt::RunResult r = kt::run({"/bin/bash", "-euo", "pipefail", "-c", script}, options);
  ASSERT_EQ(r.exitCode, 0) << r.out << r.err;
  for (const char* made : {"harbour.txt", "harbour-copy.cgm", "turned.cgm", "harbour-07.cgm",
                           "harbour.pcx", "harbour-07.pcx", "harbour.png", "harbour.pdf"})
    EXPECT_GT(kt::readFile(dir / made).size(), 100u) << made;
  EXPECT_NE(kt::readFile(dir / "turned.cgm"), kt::readFile(dir / "harbour.cgm"));
}

// Every folder of the tree (two levels down, but hidden ones and those
// .gitignore names at the top, such as build folders and the demo's out/) has
// its row in the source layout, and every row names a folder that exists.
TEST(Docs, SourceLayoutMatchesTheTree) {
  const std::string text = kt::readFile(kt::source("docs/building.md"));
  const size_t table = text.find("| folder |");
  ASSERT_NE(table, std::string::npos);
  std::vector<std::string> rows;
  for (size_t at = text.find("\n| `", table); at != std::string::npos;
       at = text.find("\n| `", at + 1)) {
    const size_t end = text.find('`', at + 4);
    rows.push_back(text.substr(at + 4, end - at - 4));
  }
  for (const std::string& row : rows)
    EXPECT_TRUE(fs::is_directory(kt::source(row))) << row << " is in the table but not in the tree";
  std::vector<std::string> ignored;  // patterns of top folders, "/build*/" as "build*"
  for (const std::string& line : kt::lines(kt::readFile(kt::source(".gitignore"))))
    if (line.size() > 2 && line.front() == '/' && line.back() == '/')
      ignored.push_back(line.substr(1, line.size() - 2));
  auto isIgnored = [&](const std::string& folder) {
    for (const std::string& pattern : ignored)
      if (fnmatch(pattern.c_str(), folder.c_str(), 0) == 0) return true;
    return false;
  };
  for (const char* top : {"", "platform/", "rastel/"}) {
    for (const auto& e : fs::directory_iterator(kt::source(top))) {
      const std::string name = e.path().filename().string();
      if (!e.is_directory() || name[0] == '.' || isIgnored(std::string(top) + name)) continue;
      const std::string folder = std::string(top) + name + "/";
      EXPECT_NE(std::find(rows.begin(), rows.end(), folder), rows.end())
          << folder << " is in the tree but not in the source layout";
    }
  }
}

}  // namespace
