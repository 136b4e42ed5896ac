// The bulk copies against the plain way (State::bulkCopy off: every line read,
// written and counted one at a time): every procedure, and whole runs through
// the working files, write the same bytes and show the same progress.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "pass_runner.h"
#include "support/files.h"
#include "tintwork/driver.h"
#include "tintwork/lineart.h"
#include "tintwork/tables.h"
#include "tintwork/tag.h"

namespace {

/// The maker's untagged description: clip art every source detection accepts.
constexpr std::string_view kMakers = "Clipharbor Metafile No. 3";

/// Lines of clip art as the lister writes them, and lines that take the other
/// ways through the line input and the rules.
std::vector<std::string> Kinds() {
  return {kt::codeLine(306), kt::listed(1), kt::codeLine(534),
          "      1\t      0\t      0\t      0\t      0\t     14\t     79\t      0",
          kt::codeLine(523), kt::listed(8), kt::codeLine(529), "     12\t", kt::codeLine(530),
          kt::codeLine(522), "      0", kt::codeLine(524), "     -3\t", kt::codeLine(504),
          kt::codeLine(503), kt::codeLine(407), "    910\t    660", ".obox",
          "    730\t    570\t    910\t    750", kt::codeLine(401), kt::codeLine(207),
          kt::codeLine(4), kt::codeLine(3), kt::codeLine(109), "     16\t", kt::codeLine(110),
          kt::codeLine(202),
          // Code lines the field alone does not answer, and strings that hold one.
          ".code 12", ".code 4", ".code 523.5", ".code 407 .code 523", "x.code 523",
          "text .code 522 inside", ".cod 523", ".code", "..",
          // Lengths and line ends.
          std::string(255, 'y'), std::string(256, 'y'), std::string(300, 'z'),
          ".code 401" + std::string(250, 'p'), "", "a\rb", "\x1a"};
}

/// A clip-art-like text of about `size` bytes: the maker's header, runs of
/// lister lines, and now and then a line of another kind, some ended by LF
/// only, some descriptions with long lines after them.
std::string MakeText(unsigned seed, size_t size, bool messy) {
  std::mt19937 random(seed);
  const std::vector<std::string> kinds = Kinds();
  std::string text = kt::crlf(
      {kt::codeLine(1), "SAMPLE", kt::codeLine(102), std::string(kMakers), kt::codeLine(4)});
  const size_t lister = 27;  // the kinds up to here are the lister's
  while (text.size() < size) {
    const size_t kind = messy ? random() % kinds.size() : random() % lister;
    std::string line = kinds[kind];
    if (messy && random() % 200 == 0) {
      line = kt::codeLine(102) + "\r\n" + std::string(260, 'd');  // a long description
    }
    text += line + (messy && random() % 15 == 0 ? "\n" : "\r\n");
  }
  return text + kt::crlf({kt::codeLine(5), kt::codeLine(2)});
}

/// What a run wrote, counted and showed.
struct Outcome {
  std::string bytes;
  long pass1Count = 0, pass2Count = 0;
  std::vector<long> counts, percents;
};

/// Runs the procedure on the text with the bulk copies on or off.
Outcome RunProcedure(kt::PassProcedure procedure, const std::string& text, bool bulk,
                     const kt::PassSetup& setup) {
  kt::TempDir dir;
  kt::writeFile(dir / "tempcgm.txt", text);
  Outcome outcome;
  kt::RecordedProgress progress;
  {
    tw::State s;
    s.bulkCopy = bulk;
    s.inPass2 = setup.inPass2;
    s.targetCode = setup.targetCode;
    s.sourceNumber = setup.sourceNumber;
    s.pass1Count = setup.pass1Count;
    s.display = &progress;
    EXPECT_TRUE(s.in.open(dir / "tempcgm.txt"));
    EXPECT_TRUE(s.out.create(dir / "newcgm.txt"));
    procedure(s);
    s.out.close();
    outcome.pass1Count = s.pass1Count;
    outcome.pass2Count = s.pass2Count;
  }
  outcome.bytes = kt::readFile(dir / "newcgm.txt");
  outcome.counts = progress.counts;
  outcome.percents = progress.percents;
  return outcome;
}

void ExpectSame(const Outcome& bulk, const Outcome& plain, const std::string& what) {
  EXPECT_TRUE(bulk.bytes == plain.bytes) << what << ": the output differs";
  EXPECT_EQ(bulk.pass1Count, plain.pass1Count) << what;
  EXPECT_EQ(bulk.pass2Count, plain.pass2Count) << what;
  EXPECT_TRUE(bulk.counts == plain.counts) << what << ": the pass-1 counts shown differ";
  EXPECT_EQ(bulk.percents, plain.percents) << what;
}

/// One procedure as the tables or line art run it.
using Procedure = kt::NamedPass;

std::vector<Procedure> Procedures() {
  std::vector<Procedure> all;
  for (const tw::Dispatch& row : tw::Pass1Table()) {
    if (row.procedure == nullptr) continue;
    all.push_back({"Pass1Source" + std::string(row.key),
                   row.procedure,
                   {.targetCode = "04", .sourceNumber = std::string(row.key)}});
  }
  for (const tw::Dispatch& row : tw::Pass2Table()) {
    if (row.procedure == nullptr || row.key == "ZTK") continue;  // the line art asks a key
    all.push_back({"Pass2Target" + std::string(row.key),
                   row.procedure,
                   {.inPass2 = true, .targetCode = std::string(row.key), .pass1Count = 50000}});
  }
  const kt::PassSetup lineArt{.inPass2 = true, .targetCode = "ZTK", .pass1Count = 50000};
  all.push_back({"ConvertLineArt", tw::ConvertLineArt, lineArt});
  all.push_back({"ColourLineArt", [](tw::State& s) { tw::ColourLineArt(s, 5); }, lineArt});
  all.push_back({"CopyRemainingLines", tw::CopyRemainingLines, lineArt});
  all.push_back({"CopyAndTag", tw::CopyAndTag, {.targetCode = "ZTK"}});
  return all;
}

class BulkCopyTest : public ::testing::TestWithParam<Procedure> {};

TEST_P(BulkCopyTest, WritesWhatThePlainWayWrites) {
  static const std::vector<std::string> texts = {MakeText(1, 700000, false),
                                                 MakeText(2, 700000, true)};
  for (size_t i = 0; i < texts.size(); ++i) {
    const Procedure& p = GetParam();
    ExpectSame(RunProcedure(p.run, texts[i], true, p.setup),
               RunProcedure(p.run, texts[i], false, p.setup), "text " + std::to_string(i));
  }
}

std::string ProcedureName(const ::testing::TestParamInfo<Procedure>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Procedures, BulkCopyTest, ::testing::ValuesIn(Procedures()),
                         ProcedureName);

// ---- whole runs: pass 1 into the intermediate file, pass 2 reading it ----

/// A target, and the answer line art gets.
struct WholeRun {
  std::string name;
  std::string target;
  char answer = 'n';
  friend void PrintTo(const WholeRun& run, std::ostream* os) { *os << run.name; }
};

/// Both passes through the working files, as the driver runs them, for the
/// maker's clip art (pass 1 tags it); line art reads its answer from `answer`.
Outcome RunWhole(const std::string& text, const WholeRun& run, bool bulk) {
  kt::TempDir dir;
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  kt::writeFile(tw::kInputFile, text);
  Outcome outcome;
  kt::RecordedProgress progress;
  {
    tw::State s;
    s.bulkCopy = bulk;
    s.display = &progress;
    s.sourceNumber = "15";
    s.targetCode = run.target;
    tw::OpenWorkFiles(s);
    tw::WriteToIntermediate(s);
    tw::CopyAndTag(s);
    tw::ExchangeWorkFiles(s);
    s.inPass2 = true;
    if (run.target == "ZTK") {
      tw::CheckLineArt(s, [&, asked = false]() mutable {
        const bool first = !asked;
        asked = true;
        return first ? ts::Key{run.answer, false, false} : ts::Key{0, false, true};
      });
      switch (s.lineArtOutcome) {
        case tw::LineArtOutcome::kConvert:
          tw::ConvertLineArt(s);
          break;
        case tw::LineArtOutcome::kColour:
          tw::ColourLineArt(s, 7);
          break;
        case tw::LineArtOutcome::kCopy:
          tw::CopyRemainingLines(s);
          break;
      }
    } else {
      tw::FindDispatch(tw::Pass2Table(), run.target)->procedure(s);
    }
    tw::FinishWorkFiles(s);
    outcome.pass1Count = s.pass1Count;
    outcome.pass2Count = s.pass2Count;
  }
  outcome.bytes = kt::readFile(tw::kOutputFile);
  outcome.counts = progress.counts;
  outcome.percents = progress.percents;
  std::filesystem::current_path(previous);
  return outcome;
}

/// The text given the line-art tag with a marker, as line art converted earlier leaves it.
std::string AsLineArt(std::string text, char marker) {
  const std::string description(kMakers);
  const size_t at = text.find(description);
  std::string tagged = tw::AppendTag(description, marker, "15");
  return text.replace(at, description.size(), tagged);
}

/// The texts of the whole runs: each larger than a mapped window of the
/// intermediate file, twice over.
constexpr std::array<std::string_view, 7> kWholeTexts = {
    "ClipArt", "Messy", "LineArt", "MessyLineArt",
    // The end of the text where pass 1 defers its
    // lines to the input itself.
    "ClipArtEndedByCtrlZ", "ClipArtLastLineWithoutEnd", "ClipArtLongLineLast"};

/// The whole-run text of that name.
std::string WholeText(std::string_view name) {
  const bool messy = name.starts_with("Messy");
  const std::string text = MakeText(messy ? 4 : 3, 2600000, messy);
  if (name == "LineArt") return AsLineArt(text, '1');
  if (name == "MessyLineArt") return AsLineArt(text, '2');
  if (name == "ClipArtEndedByCtrlZ") return text + "\x1a\r\n";
  if (name == "ClipArtLastLineWithoutEnd") return text + "x.code 524";
  if (name == "ClipArtLongLineLast") return text + std::string(300, 'q') + "\r\n";
  return text;
}

/// The targets of the whole runs, line art with either answer.
std::vector<WholeRun> WholeRuns() {
  return {
      {"Target04", "04"}, {"Target01", "01"}, {"LineArtN", "ZTK", 'n'}, {"LineArtY", "ZTK", 'y'}};
}

/// A text and a run of it, one test each so that a parallel ctest runs them at once.
class BulkCopyWholeRun : public ::testing::TestWithParam<std::tuple<std::string_view, WholeRun>> {};

TEST_P(BulkCopyWholeRun, WritesWhatThePlainWayWrites) {
  const auto& [name, run] = GetParam();
  const std::string text = WholeText(name);
  ExpectSame(RunWhole(text, run, true), RunWhole(text, run, false),
             std::string(name) + ", " + run.name);
}

/// "ClipArt_Target04" and so on.
std::string WholeRunName(
    const ::testing::TestParamInfo<std::tuple<std::string_view, WholeRun>>& info) {
  return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
}

INSTANTIATE_TEST_SUITE_P(TextsAndRuns, BulkCopyWholeRun,
                         ::testing::Combine(::testing::ValuesIn(kWholeTexts),
                                            ::testing::ValuesIn(WholeRuns())),
                         WholeRunName);

}  // namespace
