// The rule engine that every input normaliser and output formatter runs: one
// loop over the lines of the input, a table of rules per procedure, and the
// tables those rules draw on.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "tintwork/palettes.h"
#include "tintwork/state.h"

namespace tw::rules {

/// One entry of a value map: a value field and what it becomes.
struct ValuePair {
  std::string_view from;
  std::string_view to;
};

/// A value map; values it does not list stay as they are.
using ValueMap = std::span<const ValuePair>;

/// The value that `map` gives for `value`, or `value` itself. A value is mapped once.
std::string_view MapValue(ValueMap map, std::string_view value);

/// True when `value` is one of the texts of `set`.
bool IsOneOf(std::span<const std::string_view> set, std::string_view value);

/// True for a data line: one that does not begin with a full stop.
bool IsDataLine(std::string_view line);

/// The value field of a data line: its first seven characters without their
/// leading blanks.
std::string_view ValueField(std::string_view line);

/// What a procedure writes into Maximum Colour Index, Colour Value Extent and
/// Colour Selection Mode.
struct ColourSettings {
  std::string_view maximumIndex;   ///< written as a value
  std::string_view valueExtent;    ///< the whole data line
  std::string_view selectionMode;  ///< written as a value
};

/// The normalised form: sixteen indexes, extent 0 to 100, indexed colour.
inline constexpr ColourSettings kIndexedSettings{
    "16", "      0       0       0     100     100     100", "0"};

/// Direct-colour targets: 32 indexes, extent 0 to 255, direct colour.
inline constexpr ColourSettings kDirectSettings{
    "32", "      0       0       0     255     255     255", "1"};

/// How a formatter tells a negative (system) hatch from an ISO one.
enum class NegativeTest {
  kLeadingMinus,     ///< the value begins with "-"
  kContainsMinusOne  ///< the value contains "-1" (-10 to -15, not -3 or -4)
};

struct Pass;

/// What a rule does once its trigger has been found in the current line.
using Action = void (*)(Pass&);

/// One rule: the code-line texts that fire it (empty slots unused) and its action.
struct Rule {
  std::array<std::string_view, 3> triggers;
  Action apply;
};

/// Everything that sets one procedure apart: its rules in their order and the
/// tables they use.
struct Profile {
  std::span<const Rule> rules{};                  ///< applied in this order
  const Palette* palette = nullptr;               ///< colour rules
  ValueMap hatchMap{};                            ///< hatch rules
  ValueMap styleMap{};                            ///< interior style rules
  const ColourSettings* settings = nullptr;       ///< elements 109, 110, 202
  const ColourTableLines* colourTable = nullptr;  ///< Colour Table rule
  std::string_view background{};                  ///< background line before a picture body
  NegativeTest negative = NegativeTest::kLeadingMinus;
  std::string_view startHatch{};  ///< start value of the last hatch
  std::string_view startStyle{};  ///< start value of the last style
  std::string_view startFill{};   ///< start value of the last fill
};

/// Formatter memory, kept for one run of a procedure.
struct Memory {
  std::string lastHatch;     ///< the last Hatch Index value (before or after mapping, by rule)
  std::string lastStyle;     ///< the last Interior Style value
  std::string lastFill;      ///< the last Fill Colour data line, trimmed (QUATTRO PRO)
  bool fill5Shown = false;   ///< a Fill Colour 5 is rendered (QUATTRO PRO)
  bool fill10Shown = false;  ///< a Fill Colour 10 is rendered (QUATTRO PRO)
};

/// Stores a value in a slot of the memory, reusing the slot's storage. (Out of
/// line: g++ 12 warns falsely when a short literal is assigned inline.)
void Remember(std::string& slot, std::string_view value);

/// The element a marker Message introduces.
enum class Companion { kInteriorStyle, kHatchIndex, kFillColour };

/// One run of a procedure over the input: the state, the procedure's profile,
/// its memory, and the lines read ahead but not yet taken.
struct Pass {
  Pass(State& state, const Profile& profile);

  State& s;
  const Profile& profile;
  Memory memory;
  std::array<std::string, 12> colourKeys;   ///< the palette as colour keys
  std::array<std::string, 12> colourLines;  ///< the palette as data lines
  std::string scratch;                      ///< a short work text, reused

  /// The loop's read: the next line into the current line, a line read ahead
  /// first. False at the end of the input. Not counted.
  bool NextLine();
  /// The loop over the plain lines that come next (tw::CopyPlainLines, with
  /// the code lines `passOver` lets through), when no line is read ahead: no
  /// rule fires on a line without a full stop, nor on a code line no rule
  /// takes, so each is written unchanged and counted.
  void CopyPlain(const CodeKeys* passOver = nullptr);
  /// tw::CopyWholeLines when no line is read ahead: for a loop that writes
  /// every line unchanged.
  void CopyWhole(bool count);
  /// A rule's read of a data line: the next line (empty past the end), counted.
  /// A directive line is not taken: the rule gets an empty line and the count
  /// stays. False then.
  bool ReadData();
  /// True when the next line is a directive line: the element of the current
  /// line has no data line.
  bool NextIsDirective();
  /// True when the current line is a data line holding a trigger text (a string
  /// line) with a directive line after it: no element is there, the line is a
  /// string and stays one.
  bool TriggerInString();
  /// For a rule that writes nothing of its element: when TriggerInString, writes
  /// the current line unchanged, empties it so that no later rule fires on it,
  /// and yields true.
  bool KeepString();
  /// The next line, whatever it holds (empty past the end of the input), counted.
  void ReadAny();
  /// ReadData, then the value field of the line read.
  std::string_view ReadValue();
  /// ReadData, then the line without its leading blanks (a trailing tab kept).
  std::string_view ReadTrimmed();
  /// The line `ahead` places after the current line (0 or 1), read ahead from
  /// the input but not counted; null at the end of the input.
  const std::string* Peek(size_t ahead);
  /// True when the next line exists and is a data line (it does not begin with ".").
  bool NextIsData();
  /// Makes the first line read ahead the current line and counts it.
  void Take();
  /// Writes the text made from the data line just read by ReadData; nothing
  /// when that line was missing (an element without its data, or a trigger text
  /// inside a string line), so that no empty value turns into the string of the
  /// element before.
  void WriteData(std::string_view text);
  /// WriteData with the value right-aligned in 7 columns.
  void WriteDataValue(std::string_view value);
  /// Writes the text that the procedure itself gives the element in place of
  /// the data line just read by ReadData, whatever that held or whether it was
  /// there; nothing only when no element is there (TriggerInString before the
  /// read), so that a string keeps its text.
  void WriteSupplied(std::string_view text);
  /// WriteSupplied with the value right-aligned in 7 columns.
  void WriteSuppliedValue(std::string_view value);
  /// True when the last ReadData found no element: TriggerInString held.
  bool Absent() const { return absent_; }
  /// Writes a marker Message and its companion element with the value.
  void WriteCompanion(Companion kind, std::string_view value);
  /// Writes the companion Interior Style 1 (solid) and makes it the last style.
  void WriteSolidCompanion();
  /// True when `value` is a negative hatch by the profile's test.
  bool IsNegative(std::string_view value) const;

 private:
  std::array<std::string, 2> ahead_;
  size_t aheadCount_ = 0;
  bool missing_ = false;  // the last ReadData found a directive line instead
  bool absent_ = false;   // ... after a trigger text inside a string line
};

/// A profile without rules, for procedures that run their own loop on a Pass.
inline constexpr Profile kNoRules{};

/// Runs a procedure: the loop over every line of the input with the profile's rules.
void Run(State& s, const Profile& profile);

/// Description (102): tags the Metafile Description.
void Description(Pass& p);
/// Maximum index (109): the data line becomes the profile's maximum index.
void MaximumIndex(Pass& p);
/// Value extent (110): the data line becomes the profile's extent line.
void ValueExtent(Pass& p);
/// Selection mode (202): the data line becomes the profile's selection mode.
void SelectionMode(Pass& p);
/// Colour table (534): the table's data lines become the profile's five lines.
void ColourTable(Pass& p);
/// Hatch (524): the value field mapped by the profile's hatch map, nothing added.
void MapHatch(Pass& p);

/// The standard colour numbers as value texts, by palette position.
inline constexpr std::array<std::string_view, 12> kColourNumbers = {
    "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"};

/// The rules that normalisers and formatters share, with their trigger texts.
inline constexpr Rule kDescriptionRule{{".code 102"}, Description};
inline constexpr Rule kMaximumIndexRule{{".code 109"}, MaximumIndex};
inline constexpr Rule kValueExtentRule{{".code 110"}, ValueExtent};
inline constexpr Rule kSelectionModeRule{{".code 202"}, SelectionMode};
inline constexpr Rule kColourTableRule{{".code 534"}, ColourTable};
inline constexpr Rule kMapHatchRule{{".code 524"}, MapHatch};

}  // namespace tw::rules
