// Running tintwork in a scratch folder on a small text form.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run.h"

namespace twe2e {

/// A small text form as the lister writes it, with the description given.
inline std::vector<std::string> TextForm(const std::string& description) {
  return {".code   1\t\t\t# Begin Metafile",
          "SAMPLE",
          ".code 101\t\t\t# Metafile Version",
          "      1\t",
          ".code 102\t\t\t# Metafile Description",
          description,
          ".code   3\t\t\t# Begin Picture",
          "P1",
          ".code   4\t\t\t# Begin Picture Body",
          ".code 306\t\t\t# Clip Indicator",
          "      1\t",
          ".code 529\t\t\t# Edge Colour",
          "      5\t",
          ".code 522\t\t\t# Interior Style",
          "      2",
          ".code 523\t\t\t# Fill Colour",
          "      6\t",
          ".code 407\t\t\t# Polygon",
          "      0\t      0",
          "    100\t     50",
          ".obox",
          "      0\t      0\t    100\t     50",
          ".code   5\t\t\t# End Picture",
          ".code   2\t\t\t# End Metafile",
          ".gbox",
          "      0\t      0\t    100\t     50"};
}

/// Index of the description line in TextForm.
inline constexpr size_t kDescriptionLine = 5;

/// The maker's untagged clip-art description.
inline const std::string kClipArt = "Clipharbor Metafile No. 3";

/// The description tagged with a marker and a code, as the restructurer writes it.
inline std::string Tagged(char marker, const std::string& code) {
  return kClipArt + std::string(11, ' ') + "TINTWORK/" + marker + code;
}

/// A scratch folder holding tempcgm.txt.
struct Folder {
  kt::TempDir dir;
  std::string temp() const { return dir / "tempcgm.txt"; }
  std::string result() const { return dir / "newcgm.txt"; }
  void write(const std::vector<std::string>& lines) const {
    kt::writeFile(temp(), kt::crlf(lines));
  }
  /// Runs tintwork with the argument (none when `argument` is null) and the keys.
  kt::RunResult run(const char* argument, const std::string& keys = "") const {
    std::vector<std::string> argv = {kt::bin("tintwork")};
    if (argument != nullptr) argv.push_back(argument);
    kt::RunOptions options;
    options.cwd = dir.path();
    options.input = keys;
    return kt::run(argv, options);
  }
  std::vector<std::string> resultLines() const { return kt::lines(kt::readFile(result())); }
};

/// The names in the folder, sorted.
inline std::vector<std::string> Entries(const Folder& f) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(f.dir.path())) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace twe2e
