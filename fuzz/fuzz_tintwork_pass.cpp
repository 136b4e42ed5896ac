// One restructurer pass over arbitrary text as tempcgm.txt, on a state set up as
// the driver sets it. The first byte picks the pass: a row of the pass-1 table
// (a normaliser), a row of the pass-2 table (a formatter or line art), or line
// art step by step with a key and a first fill colour; the second byte gives the
// setting the pass depends on (target code, pass-1 line count, key, colour).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "fuzz/harness.h"
#include "platform/textscreen/textscreen.h"
#include "tintwork/detect.h"
#include "tintwork/driver.h"
#include "tintwork/lineart.h"
#include "tintwork/lineio.h"
#include "tintwork/runtime_error.h"
#include "tintwork/tables.h"
#include "tintwork/tag.h"

namespace {

// The keys line art may be answered with; the input then ends.
constexpr ts::Key kAnswers[] = {{'y', false, false}, {'n', false, false}, {'Y', false, false},
                                {'x', false, false}, {72, true, false},   {0, false, true}};

// Line art as its pass-2 procedure runs it, with the key and the first colour given.
void lineArtWithAnswer(tw::State& s, uint8_t setting) {
  bool asked = false;
  const ts::Key answer = kAnswers[setting % std::size(kAnswers)];
  tw::CheckLineArt(s, [&] {
    return std::exchange(asked, true) ? ts::Key{0, false, true} : answer;
  });
  switch (s.lineArtOutcome) {
    case tw::LineArtOutcome::kConvert:
      tw::ConvertLineArt(s);
      break;
    case tw::LineArtOutcome::kColour:
      tw::ColourLineArt(s, 2 + setting % 10);
      break;
    case tw::LineArtOutcome::kCopy:
      tw::CopyRemainingLines(s);
      break;
  }
}

// Both passes through the working files, as the driver runs them: pass 1 tags
// the text into an intermediate file, pass 2 (line art, or a formatter by the
// setting's row of the pass-2 table) reads that file back; line art takes its
// key and colour from the setting's sixteenths.
void throughWorkFiles(tw::State& s, uint8_t setting) {
  tw::WriteToIntermediate(s);
  s.inPass2 = false;
  tw::CopyAndTag(s);
  tw::ExchangeWorkFiles(s);
  s.inPass2 = true;
  const std::span<const tw::Dispatch> pass2 = tw::Pass2Table();
  const tw::Dispatch& row = pass2[setting % pass2.size()];
  if (row.key == "ZTK" || row.procedure == nullptr) {
    s.targetCode = "ZTK";
    lineArtWithAnswer(s, static_cast<uint8_t>(setting / 16));
  } else {
    s.targetCode = row.key;
    row.procedure(s);
  }
}

void convertLineArt(tw::State& s, uint8_t) { tw::ConvertLineArt(s); }
void colourLineArt(tw::State& s, uint8_t setting) { tw::ColourLineArt(s, 2 + setting % 10); }
void detectSource(tw::State& s, uint8_t) { tw::DetectSource(s); }
void copyAndTag(tw::State& s, uint8_t) { tw::CopyAndTag(s); }

// Passes beyond the dispatch tables, run in pass 2.
using Step = void (*)(tw::State&, uint8_t setting);
constexpr Step kSteps[] = {lineArtWithAnswer, convertLineArt, colourLineArt,
                           detectSource,      copyAndTag,     throughWorkFiles};

// The target codes a pass-1 run may have been given.
std::string_view targetFor(uint8_t setting) {
  const std::span<const tw::Dispatch> targets = tw::Pass2Table();
  return targets[setting % targets.size()].key;
}

void runPass(tw::State& s, uint8_t choice, uint8_t setting) {
  const std::span<const tw::Dispatch> pass1 = tw::Pass1Table();
  const std::span<const tw::Dispatch> pass2 = tw::Pass2Table();
  size_t index = choice % (pass1.size() + pass2.size() + std::size(kSteps));
  if (index < pass1.size()) {
    if (pass1[index].procedure == nullptr) return;
    s.sourceNumber = pass1[index].key;
    s.targetCode = targetFor(setting);
    pass1[index].procedure(s);
    return;
  }
  index -= pass1.size();
  s.inPass2 = true;
  s.pass1Count = setting;
  if (index < pass2.size()) {
    if (pass2[index].procedure == nullptr) return;
    s.targetCode = pass2[index].key;
    pass2[index].procedure(s);
    return;
  }
  s.targetCode = "ZTK";
  kSteps[index - pass2.size()](s, setting);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fz::quietStandardStreams();
  fz::removeWorkFolderAtExit();
  return 0;
}

namespace {

// What one run of a pass wrote and counted.
struct Outcome {
  std::string bytes;
  long pass1Count = 0, pass2Count = 0, percent = 0;
  bool operator==(const Outcome&) const = default;
};

Outcome runOnce(const uint8_t* data, bool bulkCopy) {
  ts::screen() = ts::Screen{};
  Outcome outcome;
  fz::InWorkFolder inside;
  {
    tw::State s;
    s.sourceNumber = "15";
    s.bulkCopy = bulkCopy;
    if (s.in.open(tw::kInputFile) && s.out.create(tw::kOutputFile)) {
      try {
        runPass(s, data[0], data[1]);
      } catch (const tw::RuntimeFailure&) {
        // A failed file operation stops the run, as it stops the program.
      }
    }
    s.out.close();
    outcome.pass1Count = s.pass1Count;
    outcome.pass2Count = s.pass2Count;
    outcome.percent = s.percent;
  }
  if (std::FILE* f = std::fopen(tw::kOutputFile, "rb")) {
    char block[4096];
    for (size_t n; (n = std::fread(block, 1, sizeof block, f)) > 0;) outcome.bytes.append(block, n);
    std::fclose(f);
  }
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The bulk copies must write and count what the plain way does.
  fz::writeWorkFile(tw::kInputFile, fz::rest(data + 1, size - 1));
  const Outcome bulk = runOnce(data, true);
  fz::writeWorkFile(tw::kInputFile, fz::rest(data + 1, size - 1));
  const Outcome plain = runOnce(data, false);
  if (!(bulk == plain)) std::abort();
  fz::removeWorkFile(tw::kInputFile);
  fz::removeWorkFile(tw::kOutputFile);
  return 0;
}
