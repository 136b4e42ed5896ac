// The loop that runs a procedure's rules over the input, and the rules that
// normalisers and formatters share.
#include "tintwork/rules.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#include <vector>

#include "tintwork/lineio.h"
#include "tintwork/tag.h"

namespace tw::rules {

namespace {

/// The marker Message's tag line and the companion's code line, by companion.
struct CompanionLines {
  std::string_view tag;
  std::string_view code;
};

constexpr std::array<CompanionLines, 3> kCompanions = {{
    {"      TINTWORK/100", ".code 522"},  // Interior Style
    {"      TINTWORK/101", ".code 524"},  // Hatch Index
    {"      TINTWORK/102", ".code 523"},  // Fill Colour
}};

constexpr std::string_view kCodeText = ".code ";

/// Up to three characters of a code as one number, for quick comparison.
constexpr uint32_t CodeKey(std::string_view code) { return CodeKeys::key(code); }

/// The code fields of a line: the three characters after each ".code " in it.
/// A trigger ".code NNN" is in the line exactly when "NNN" is one of them.
struct CodeFields {
  size_t count = 0;
  uint32_t keys[LineInput::kMaxLine / kCodeText.size() + 1];

  /// `quick`: a line with one full stop, at its start, is taken by its first field.
  CodeFields(std::string_view line, bool quick) {
    // Mostly a code line as the lister writes it: one full stop, at its start.
    if (quick && line.starts_with(kCodeText) &&
        std::memchr(line.data() + 1, '.', line.size() - 1) == nullptr) {
      keys[count++] = CodeKey(line.substr(kCodeText.size(), 3));
      return;
    }
    for (size_t at = line.find(kCodeText); at != std::string_view::npos;
         at = line.find(kCodeText, at + 1)) {
      keys[count++] = CodeKey(line.substr(at + kCodeText.size(), 3));
    }
  }

  bool has(uint32_t key) const { return std::find(keys, keys + count, key) != keys + count; }
};

/// The rules of a profile by their triggers' code keys: which rules a line's
/// code fields fire, one bit per rule in the profile's order.
class Triggers {
 public:
  explicit Triggers(std::span<const Rule> rules) {
    assert(rules.size() <= 32);
    for (size_t i = 0; i < rules.size(); ++i) {
      for (std::string_view trigger : rules[i].triggers) {
        if (!trigger.empty()) add(CodeKey(trigger.substr(kCodeText.size())), uint32_t{1} << i);
      }
    }
  }
  /// The rules that the fields fire.
  uint32_t fired(const CodeFields& fields) const {
    uint32_t rules = 0;
    for (size_t f = 0; f < fields.count; ++f) {
      for (const Entry& entry : entries_) {
        if (entry.key == fields.keys[f]) rules |= entry.rules;
      }
    }
    return rules;
  }

 private:
  struct Entry {
    uint32_t key;
    uint32_t rules;
  };
  void add(uint32_t key, uint32_t rule) {
    for (Entry& entry : entries_) {
      if (entry.key == key) {
        entry.rules |= rule;
        return;
      }
    }
    entries_.push_back({key, rule});
  }
  std::vector<Entry> entries_;
};

}  // namespace

bool IsDataLine(std::string_view line) { return line.empty() || line.front() != '.'; }

std::string_view MapValue(ValueMap map, std::string_view value) {
  for (const ValuePair& pair : map) {
    if (pair.from == value) return pair.to;
  }
  return value;
}

bool IsOneOf(std::span<const std::string_view> set, std::string_view value) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

std::string_view ValueField(std::string_view line) { return TrimLeadingBlanks(line.substr(0, 7)); }

[[gnu::noinline]] void Remember(std::string& slot, std::string_view value) { slot.assign(value); }

Pass::Pass(State& state, const Profile& p) : s(state), profile(p) {
  memory.lastHatch = profile.startHatch;
  memory.lastStyle = profile.startStyle;
  memory.lastFill = profile.startFill;
  if (profile.palette != nullptr) {
    for (size_t i = 0; i < colourKeys.size(); ++i) {
      colourKeys[i] = ColourKey((*profile.palette)[i]);
      colourLines[i] = ColourLine((*profile.palette)[i]);
    }
  }
}

bool Pass::NextLine() {
  if (aheadCount_ > 0) {
    std::swap(s.line, ahead_[0]);
    std::swap(ahead_[0], ahead_[1]);
    --aheadCount_;
    return true;
  }
  if (AtEnd(s)) return false;
  ReadLine(s);
  return true;
}

void Pass::CopyPlain(const CodeKeys* passOver) {
  if (aheadCount_ == 0) CopyPlainLines(s, passOver);
}

void Pass::CopyWhole(bool count) {
  if (aheadCount_ == 0) CopyWholeLines(s, count);
}

bool Pass::ReadData() {
  missing_ = NextIsDirective();
  absent_ = missing_ && IsDataLine(s.line);
  if (missing_) {
    // An element without its data line: the directive line after it belongs
    // to the next element and stays for the loop.
    s.line.clear();
    return false;
  }
  ReadAny();
  return true;
}

void Pass::ReadAny() {
  // Past the end of the input the read yields an empty line, still counted.
  if (!NextLine()) s.line.clear();
  Count(s);
}

std::string_view Pass::ReadValue() {
  ReadData();
  return ValueField(s.line);
}

std::string_view Pass::ReadTrimmed() {
  ReadData();
  return TrimLeadingBlanks(s.line);
}

const std::string* Pass::Peek(size_t ahead) {
  assert(ahead < ahead_.size());
  while (aheadCount_ <= ahead) {
    if (AtEnd(s)) return nullptr;
    // Read as the line after the one before it: after a description code line
    // with room for the tag.
    const std::string& previous = aheadCount_ == 0 ? s.line : ahead_[aheadCount_ - 1];
    ReadLineAfter(s, previous, ahead_[aheadCount_]);
    ++aheadCount_;
  }
  return &ahead_[ahead];
}

bool Pass::NextIsDirective() {
  const std::string* next = Peek(0);
  return next != nullptr && !IsDataLine(*next);
}

bool Pass::TriggerInString() { return IsDataLine(s.line) && NextIsDirective(); }

bool Pass::KeepString() {
  if (!TriggerInString()) return false;
  WriteLine(s);
  s.line.clear();
  return true;
}

bool Pass::NextIsData() {
  const std::string* next = Peek(0);
  return next != nullptr && IsDataLine(*next);
}

void Pass::Take() {
  NextLine();
  Count(s);
}

void Pass::WriteData(std::string_view text) {
  if (!missing_) WriteLine(s, text);
}

void Pass::WriteDataValue(std::string_view value) {
  if (!missing_) WriteValue(s, value);
}

void Pass::WriteSupplied(std::string_view text) {
  if (!absent_) WriteLine(s, text);
}

void Pass::WriteSuppliedValue(std::string_view value) {
  if (!absent_) WriteValue(s, value);
}

void Pass::WriteCompanion(Companion kind, std::string_view value) {
  const CompanionLines& lines = kCompanions[static_cast<size_t>(kind)];
  WriteLine(s, ".code 701");
  WriteLine(s, lines.tag);
  WriteLine(s, lines.code);
  WriteValue(s, value);
}

void Pass::WriteSolidCompanion() {
  WriteCompanion(Companion::kInteriorStyle, "1");
  Remember(memory.lastStyle, "1");
}

bool Pass::IsNegative(std::string_view value) const {
  if (profile.negative == NegativeTest::kContainsMinusOne) {
    return value.find("-1") != std::string_view::npos;
  }
  return !value.empty() && value.front() == '-';
}

void Run(State& s, const Profile& profile) {
  Pass p(s, profile);
  const Triggers triggers(profile.rules);
  // A code line that fires no rule is written unchanged: the bulk copy takes it.
  CodeKeys fired;
  for (const Rule& rule : profile.rules) {
    for (std::string_view trigger : rule.triggers) {
      if (!trigger.empty()) fired.add(trigger.substr(kCodeText.size()));
    }
  }
  for (;;) {
    p.CopyPlain(&fired);
    if (!p.NextLine()) break;
    Count(s);
    bool handled = false;
    // Each rule tests the current line as the rules before it left it.
    const bool quick = s.bulkCopy;  // else the fields are found the plain way
    for (uint32_t firing = triggers.fired(CodeFields(s.line, quick)), i = 0; (firing >> i) != 0;
         ++i) {
      if ((firing >> i & 1) == 0) continue;
      profile.rules[i].apply(p);
      handled = true;
      firing = triggers.fired(CodeFields(s.line, quick));
    }
    if (!handled) WriteLine(s);
    ShowProgress(s);
  }
}

void Description(Pass& p) {
  WriteLine(p.s);
  // A description without its line has nothing to carry the tag: the directive
  // line after it belongs to the next element.
  if (!p.ReadData()) return;
  TagDescriptionLine(p.s);
}

void MaximumIndex(Pass& p) {
  WriteLine(p.s);
  p.ReadData();
  p.WriteSuppliedValue(p.profile.settings->maximumIndex);
}

void ValueExtent(Pass& p) {
  WriteLine(p.s);
  p.ReadData();
  p.WriteSupplied(p.profile.settings->valueExtent);
}

void SelectionMode(Pass& p) {
  WriteLine(p.s);
  p.ReadData();
  p.WriteSuppliedValue(p.profile.settings->selectionMode);
}

void ColourTable(Pass& p) {
  // The table's data lines are all the lines up to the next directive line.
  // A code line without any, or at the end, still gets the five lines; a
  // trigger text inside a string line gets nothing.
  const bool absent = p.TriggerInString() || (IsDataLine(p.s.line) && p.Peek(0) == nullptr);
  WriteLine(p.s);
  if (absent) return;
  while (p.NextIsData()) p.Take();
  for (std::string_view line : *p.profile.colourTable) WriteLine(p.s, line);
}

void MapHatch(Pass& p) {
  WriteLine(p.s);
  const std::string_view value = p.ReadValue();
  p.WriteDataValue(MapValue(p.profile.hatchMap, value));
}

}  // namespace tw::rules
