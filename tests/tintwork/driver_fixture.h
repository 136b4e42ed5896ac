// A working folder for the restructurer's procedures: tempcgm.txt and
// newcgm.txt in a fresh current directory, and a display that records progress.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/files.h"
#include "tintwork/driver.h"
#include "tintwork/lineio.h"
#include "tintwork/state.h"
#include "tintwork/tag.h"

namespace twtest {

/// Records every progress figure shown.
struct RecordingDisplay : tw::ProgressDisplay {
  std::vector<long> counts;
  std::vector<long> percents;
  void showCount(long count) override { counts.push_back(count); }
  void showPercent(long percent) override { percents.push_back(percent); }
};

/// Lines of a text form.
using Lines = std::vector<std::string>;

/// The parts joined one after the other.
inline Lines Join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

/// A small text form: Begin Metafile, the description, the body, End Metafile.
inline std::vector<std::string> Metafile(const std::string& description,
                                         const std::vector<std::string>& body = {}) {
  std::vector<std::string> lines = {".code   1\t\t\t# Begin Metafile", "SAMPLE",
                                    ".code 102\t\t\t# Metafile Description", description};
  lines.insert(lines.end(), body.begin(), body.end());
  lines.push_back(".code   2\t\t\t# End Metafile");
  return lines;
}

/// Each test runs in its own folder, which is the current directory meanwhile.
class WorkFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override {
    state.in.close();
    state.out.close();
    std::filesystem::current_path(previous_);
  }
  /// Writes tempcgm.txt (CR LF lines) and opens both files for the pass given.
  void start(const std::vector<std::string>& lines, int pass = 1) {
    startRaw(kt::crlf(lines), pass);
  }
  /// Writes tempcgm.txt as these bytes and opens both files for the pass given.
  void startRaw(const std::string& bytes, int pass = 1) {
    kt::writeFile(tw::kInputFile, bytes);
    tw::OpenWorkFiles(state);
    state.inPass2 = pass == 2;
    state.display = &display;
  }
  /// Closes the output and yields its lines.
  std::vector<std::string> output() {
    state.out.close();
    return kt::lines(kt::readFile(tw::kOutputFile));
  }
  /// Runs a pass-2 procedure on the text, counted against its own length in
  /// pass 1, and yields the output.
  template <typename Procedure>
  Lines runPass2(const Lines& text, Procedure procedure) {
    start(text, 2);
    state.pass1Count = static_cast<long>(text.size());
    procedure(state);
    return output();
  }
  /// The lines of the input as it stands (tempcgm.txt, or the intermediate
  /// file that replaced it), read from its first line; the input is left there.
  std::vector<std::string> input() {
    std::vector<std::string> lines;
    EXPECT_TRUE(state.in.rewind());
    while (!state.in.atEnd()) {
      lines.emplace_back();
      state.in.read(lines.back(), tw::LineInput::kMaxDescription);
    }
    EXPECT_TRUE(state.in.rewind());
    return lines;
  }

  tw::State state;
  RecordingDisplay display;

 private:
  kt::TempDir dir_;
  std::filesystem::path previous_;
};

}  // namespace twtest
