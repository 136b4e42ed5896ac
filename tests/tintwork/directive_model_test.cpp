// Every pass procedure against a model of the rule "a directive line is never
// a data line", on random text forms full of elements listed without their
// data lines and of string lines holding trigger texts: the elements that no
// rule adds, removes or rewrites come out in the same order with the same
// lines, those whose data a rule replaces keep at least their code lines, and
// every line is read once.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "pass_runner.h"
#include "tintwork/lineart.h"
#include "tintwork/rules.h"
#include "tintwork/tables.h"

namespace {

using kt::codeLine;
using kt::listed;
using Lines = std::vector<std::string>;

/// Elements that some procedure adds, removes, or removes the data of:
/// backgrounds, Messages and their companions, line-art settings.
bool Touched(int code) {
  for (int c : {207, 701, 522, 523, 524, 504, 529, 530}) {
    if (c == code) return true;
  }
  return false;
}

/// Elements whose data lines some procedure replaces: the description, the
/// colour settings and the colour table.
bool DataReplaced(int code) {
  for (int c : {102, 109, 110, 202, 534}) {
    if (c == code) return true;
  }
  return false;
}

/// The element code of a code line; -1 for another directive line.
int CodeOf(const std::string& line) {
  if (line.rfind(".code", 0) != 0) return -1;
  return std::atoi(line.c_str() + 5);
}

/// The model's view of a text: its elements (a directive line and the data
/// lines after it), those that no procedure touches, with their data lines
/// unless a procedure replaces them.
Lines Kept(const Lines& text) {
  Lines kept;
  bool keeping = true, keepData = true;
  for (const std::string& line : text) {
    if (!tw::rules::IsDataLine(line)) {
      const int code = CodeOf(line);
      keeping = !Touched(code);
      keepData = !DataReplaced(code);
      if (keeping) kept.push_back(line);
    } else if (keeping && keepData) {
      kept.push_back(line);
    }
  }
  return kept;
}

// Trigger texts a picture name may hold: every element a rule reads data for.
const int kTriggers[] = {102, 109, 110, 202, 206, 207, 306, 504, 522, 523, 524, 529, 530, 534, 701};

// Settings: one data line, often missing.
const int kSettings[] = {109, 110, 202, 206, 207, 504, 522, 523, 524, 529, 530};

/// A random text form: the head, a Clip Indicator, then random elements.
Lines RandomText(std::mt19937& random) {
  const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
  const auto code = [&](int c) {
    return chance(50) ? codeLine(c) : ".code " + kt::value7(std::to_string(c)).substr(4);
  };
  Lines text = {
      codeLine(1),
      "SAMPLE",
      codeLine(102),
      "Clipharbor Metafile No. 3           TINTWORK/0" + std::to_string(10 + random() % 6),
      codeLine(306),
      listed(1)};
  const int elements = 5 + static_cast<int>(random() % 40);
  for (int i = 0; i < elements; ++i) {
    switch (random() % 8) {
      case 0:
      case 1:
      case 2: {
        text.push_back(code(kSettings[random() % std::size(kSettings)]));
        if (chance(60)) text.push_back(listed(static_cast<long>(random() % 16)) + listed(3));
        break;
      }
      case 3: {
        text.push_back(code(3));
        std::string name = "Pic .code ";
        if (chance(30)) name = "P";
        name.append(std::to_string(name == "P" ? i : kTriggers[random() % std::size(kTriggers)]));
        text.push_back(name);
        break;
      }
      case 4: {
        text.push_back(code(534));
        for (int n = static_cast<int>(random() % 7); n > 0; --n)
          text.push_back(listed(n) + listed(9));
        break;
      }
      case 5: {
        text.push_back(code(701));
        if (chance(50)) text.push_back("      TINTWORK/10" + std::to_string(random() % 3));
        if (chance(30)) text.push_back(listed(5));
        break;
      }
      case 6: {
        text.push_back(code(chance(50) ? 401 : 407));
        for (int n = 1 + static_cast<int>(random() % 3); n > 0; --n)
          text.push_back(listed(n) + listed(n));
        text.push_back(".obox");
        text.push_back(listed(0) + listed(0) + listed(9) + listed(9));
        break;
      }
      default:
        text.push_back(code(chance(50) ? 4 : 5));
        if (chance(10)) text.push_back(codeLine(102));  // a second description, without its line
        break;
    }
  }
  text.push_back(codeLine(2));
  return text;
}

using Procedure = kt::NamedPass;

std::vector<Procedure> AllProcedures() {
  std::vector<Procedure> all;
  for (const tw::Dispatch& row : tw::Pass1Table()) {
    if (row.procedure == nullptr) continue;
    all.push_back({"source " + std::string(row.key),
                   row.procedure,
                   {.targetCode = "04", .sourceNumber = std::string(row.key)}});
  }
  for (const tw::Dispatch& row : tw::Pass2Table()) {
    if (row.procedure == nullptr || row.key == "ZTK") continue;
    all.push_back({"target " + std::string(row.key),
                   row.procedure,
                   {.inPass2 = true, .targetCode = std::string(row.key), .pass1Count = 100}});
  }
  const kt::PassSetup lineArt{.inPass2 = true, .targetCode = "ZTK", .pass1Count = 100};
  all.push_back({"ConvertLineArt", [](tw::State& s) { tw::ConvertLineArt(s); }, lineArt});
  all.push_back({"ColourLineArt", [](tw::State& s) { tw::ColourLineArt(s, 2); }, lineArt});
  return all;
}

/// One procedure a test, so that a parallel ctest runs them at once; each
/// reads the same texts.
class DirectiveModel : public ::testing::TestWithParam<Procedure> {};

TEST_P(DirectiveModel, NoDirectiveLineIsEverData) {
  const Procedure& p = GetParam();
  std::mt19937 random(22);  // the same texts on every run
  for (int round = 0; round < 120; ++round) {
    const Lines text = RandomText(random);
    const Lines kept = Kept(text);
    const kt::PassResult r = kt::runPass(p.run, text, p.setup);
    EXPECT_EQ(Kept(r.lines), kept) << p.name << " on\n" << testing::PrintToString(text);
    EXPECT_EQ(p.setup.inPass2 ? r.pass2Count : r.pass1Count, static_cast<long>(text.size()))
        << p.name << " on\n"
        << testing::PrintToString(text);
    if (HasFailure()) return;
  }
}

/// The procedure's name as a test name: letters and digits.
std::string LettersAndDigits(const ::testing::TestParamInfo<Procedure>& info) {
  std::string name;
  for (const char c : info.param.name) {
    if (std::isalnum(static_cast<unsigned char>(c))) name.push_back(c);
  }
  return name;
}

INSTANTIATE_TEST_SUITE_P(Procedures, DirectiveModel, ::testing::ValuesIn(AllProcedures()),
                         LettersAndDigits);

}  // namespace
