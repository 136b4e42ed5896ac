// The output formatters of pass 2 for direct-colour targets: colours become
// the target's red, green and blue values, hatch indexes its numbering, and
// some hatches and styles get a solid Interior Style behind a marker Message.
#include "tintwork/format_direct.h"

#include <string_view>

#include "tintwork/lineio.h"
#include "tintwork/rules.h"

namespace tw {

namespace {

using namespace tw::rules;

/// The system's own hatch styles, drawn by Applause II over a solid style.
constexpr std::string_view kSystemHatches[] = {"-10", "-11", "-12", "-13", "-14", "-15"};

/// Background before body (4): a Background Colour in front of the picture body.
void BackgroundBeforeBody(Pass& p) {
  WriteLine(p.s, ".code 207");
  WriteLine(p.s, p.profile.background);
  WriteLine(p.s);
}

/// Colour (504, 529, 523): a standard colour number becomes the palette's data
/// line; any other value is written as it is, without padding.
void ColourValues(Pass& p) {
  WriteLine(p.s);
  const std::string_view value = p.ReadValue();
  for (size_t i = 0; i < kColourNumbers.size(); ++i) {
    if (kColourNumbers[i] == value) {
      p.WriteData(p.colourLines[i]);
      return;
    }
  }
  p.WriteData(value);
}

/// Applause II interior style (522): hatch becomes pattern, empty hollow; a
/// pattern after a negative hatch gets a solid companion.
void ApplauseStyle(Pass& p) {
  WriteLine(p.s);
  Memory& m = p.memory;
  Remember(m.lastStyle, MapValue(p.profile.styleMap, p.ReadValue()));
  p.WriteDataValue(m.lastStyle);
  if (m.lastStyle == "2" && p.IsNegative(m.lastHatch)) {
    p.WriteSolidCompanion();
  }
}

/// Applause II hatch (524): a system hatch is kept and gets a solid companion;
/// any other value is mapped.
void ApplauseHatch(Pass& p) {
  WriteLine(p.s);
  Memory& m = p.memory;
  const std::string_view value = p.ReadValue();
  Remember(m.lastHatch, value);
  if (IsOneOf(kSystemHatches, value)) {
    p.WriteDataValue(value);
    p.WriteSolidCompanion();
    return;
  }
  p.WriteDataValue(MapValue(p.profile.hatchMap, value));
}

/// COREL DRAW interior style (522): the data line is kept as it is; one that
/// holds a "3" gets a solid companion.
void CorelDrawStyle(Pass& p) {
  WriteLine(p.s);
  if (p.ReadData()) WriteLine(p.s);
  if (p.s.line.find('3') != std::string::npos) p.WriteCompanion(Companion::kInteriorStyle, "1");
}

/// Hatch (524) of PowerPoint, PageMaker and Hollywood: mapped; a negative
/// result gets a solid companion.
void HatchWithCompanion(Pass& p) {
  WriteLine(p.s);
  const std::string_view value = p.ReadValue();
  Remember(p.memory.lastHatch, value);
  const std::string_view mapped = MapValue(p.profile.hatchMap, value);
  p.WriteDataValue(mapped);
  if (p.IsNegative(mapped)) p.WriteCompanion(Companion::kInteriorStyle, "1");
}

/// Interior style (522) of PowerPoint, PageMaker and Hollywood: a hatch style
/// after a negative hatch gets a solid companion.
void StyleWithCompanion(Pass& p) {
  WriteLine(p.s);
  const std::string_view value = p.ReadValue();
  p.WriteDataValue(value);
  if (value == "3" && p.IsNegative(p.memory.lastHatch)) {
    p.WriteCompanion(Companion::kInteriorStyle, "1");
  }
}

// Rules, one row per rule.
constexpr Rule kBackgroundBeforeBody{{".code   4"}, BackgroundBeforeBody};
constexpr Rule kColour{{".code 504", ".code 529", ".code 523"}, ColourValues};
constexpr Rule kApplauseStyle{{".code 522"}, ApplauseStyle};
constexpr Rule kApplauseHatch{{".code 524"}, ApplauseHatch};
constexpr Rule kCorelDrawStyle{{".code 522"}, CorelDrawStyle};
constexpr Rule kHatchWithCompanion{{".code 524"}, HatchWithCompanion};
constexpr Rule kStyleWithCompanion{{".code 522"}, StyleWithCompanion};

constexpr Rule kApplauseRules[] = {kDescriptionRule, kBackgroundBeforeBody, kMaximumIndexRule,
                                   kValueExtentRule, kSelectionModeRule,    kColour,
                                   kApplauseStyle,   kApplauseHatch};
constexpr Rule kWordPerfectRules[] = {kDescriptionRule, kBackgroundBeforeBody, kMaximumIndexRule,
                                      kValueExtentRule, kSelectionModeRule,    kColour,
                                      kMapHatchRule};
constexpr Rule kCorelDrawRules[] = {kDescriptionRule,   kMaximumIndexRule, kValueExtentRule,
                                    kSelectionModeRule, kColour,           kCorelDrawStyle};
// PowerPoint, PageMaker, Persuasion, Hollywood and Word for Windows.
constexpr Rule kCompanionRules[] = {kDescriptionRule,   kMaximumIndexRule, kValueExtentRule,
                                    kSelectionModeRule, kColour,           kHatchWithCompanion,
                                    kStyleWithCompanion};

// Hatch maps: normalised value -> target value.
constexpr ValuePair kApplauseHatches[] = {{"1", "17"}, {"2", "11"}, {"3", "9"},
                                          {"4", "8"},  {"5", "10"}, {"6", "15"}};
constexpr ValuePair kWordPerfectHatches[] = {
    {"-10", "15"}, {"-11", "14"}, {"-12", "13"}, {"-13", "12"}, {"-14", "12"}, {"-15", "11"},
    {"1", "7"},    {"6", "7"},    {"2", "-2"},   {"3", "-2"},   {"4", "26"},   {"5", "26"}};
constexpr ValuePair kPowerPointHatches[] = {{"1", "0"}, {"2", "-3"}, {"5", "-4"}};
constexpr ValuePair kPageMakerHatches[] = {{"1", "12"}, {"2", "9"}, {"5", "10"}};
constexpr ValuePair kHollywoodHatches[] = {{"1", "5"}, {"2", "3"}, {"5", "4"}, {"6", "5"}};
constexpr ValuePair kWinWordHatches[] = {{"1", "6"}, {"2", "3"}, {"5", "4"}};

// Interior style map of Applause II: hatch -> pattern, empty -> hollow.
constexpr ValuePair kApplauseStyles[] = {{"3", "2"}, {"4", "0"}};

constexpr Profile kApplause{.rules = kApplauseRules,
                            .palette = &kApplausePalette,
                            .hatchMap = kApplauseHatches,
                            .styleMap = kApplauseStyles,
                            .settings = &kDirectSettings,
                            .background = "     168     168     168"};
constexpr Profile kWordPerfect{.rules = kWordPerfectRules,
                               .palette = &kWordPerfectPalette,
                               .hatchMap = kWordPerfectHatches,
                               .settings = &kDirectSettings,
                               .background = "     153     153     153"};
constexpr Profile kPowerPoint{.rules = kCompanionRules,
                              .palette = &kPowerPointPalette,
                              .hatchMap = kPowerPointHatches,
                              .settings = &kDirectSettings,
                              .negative = NegativeTest::kContainsMinusOne};
constexpr Profile kCorelDraw{
    .rules = kCorelDrawRules, .palette = &kCorelDrawPalette, .settings = &kDirectSettings};
constexpr Profile kPageMaker{.rules = kCompanionRules,
                             .palette = &kSharedPalette,
                             .hatchMap = kPageMakerHatches,
                             .settings = &kDirectSettings,
                             .startHatch = " "};
constexpr Profile kHollywood{.rules = kCompanionRules,
                             .palette = &kSharedPalette,
                             .hatchMap = kHollywoodHatches,
                             .settings = &kDirectSettings,
                             .startHatch = " "};
constexpr Profile kWinWord{.rules = kCompanionRules,
                           .palette = &kSharedPalette,
                           .hatchMap = kWinWordHatches,
                           .settings = &kDirectSettings,
                           .startHatch = " "};

}  // namespace

void FormatApplause(State& s) { rules::Run(s, kApplause); }
void FormatWordPerfect(State& s) { rules::Run(s, kWordPerfect); }
void FormatPowerPoint(State& s) { rules::Run(s, kPowerPoint); }
void FormatCorelDraw(State& s) { rules::Run(s, kCorelDraw); }
void FormatPageMakerPersuasion(State& s) { rules::Run(s, kPageMaker); }
void FormatHollywoodWinWord(State& s) {
  rules::Run(s, s.targetCode == "13" ? kHollywood : kWinWord);
}

}  // namespace tw
