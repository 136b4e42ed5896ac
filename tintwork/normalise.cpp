// The input normalisers of pass 1: each undoes the conventions of one source
// application, so that colours, colour settings and hatch indexes follow the
// normalised vocabulary.
#include "tintwork/normalise.h"

#include <string_view>

#include "tintwork/lineio.h"
#include "tintwork/rules.h"

namespace tw {

namespace {

using namespace tw::rules;

constexpr std::string_view kWhite = "    100     100     100";

/// Drop background (207): the element is removed with its data line (a
/// trigger text inside a string line is no element: the string stays).
void DropBackground(Pass& p) {
  if (!p.KeepString()) p.ReadData();
}

/// White background (207): the data line becomes white.
void WhiteBackground(Pass& p) {
  WriteLine(p.s);
  p.ReadData();
  p.WriteSupplied(kWhite);
}

/// Colour (504, 529, 523): a colour key of the palette becomes its standard
/// colour number; any other key is written as it is.
void ColourNumber(Pass& p) {
  WriteLine(p.s);
  p.ReadData();
  std::string& key = p.scratch;
  key.clear();
  for (char c : p.s.line) {
    if (c != ' ' && c != '\t') key.push_back(c);
  }
  for (size_t i = 0; i < p.colourKeys.size(); ++i) {
    if (p.colourKeys[i] == key) {
      p.WriteDataValue(kColourNumbers[i]);
      return;
    }
  }
  p.WriteDataValue(key);
}

/// Interior style (522): the value mapped by the interior style map.
void MapStyle(Pass& p) {
  WriteLine(p.s);
  p.WriteDataValue(MapValue(p.profile.styleMap, p.ReadValue()));
}

bool IsCompanionCodeLine(std::string_view line) {
  return HasCode(line, 522) || HasCode(line, 524) || HasCode(line, 523);
}

/// Drop message (701): the Message goes with its own data lines. A marker
/// Message (no data line of its own, or only its tag line) also takes the
/// companion after it: an Interior Style, Hatch Index or Fill Colour with its
/// data. Any other element after a Message is kept, and so is a string line
/// holding the trigger text.
void DropMessage(Pass& p) {
  if (p.KeepString()) return;
  size_t own = 0;
  bool tagged = false;
  while (p.NextIsData()) {
    p.Take();
    if (++own == 1) tagged = p.s.line.find("TINTWORK/10") != std::string::npos;
  }
  const bool marker = own == 0 || (own == 1 && tagged);
  if (!marker) return;
  const std::string* code = p.Peek(0);
  if (code == nullptr || !IsCompanionCodeLine(*code)) return;
  const std::string* data = p.Peek(1);
  if (data == nullptr || !IsDataLine(*data)) return;
  p.Take();
  while (p.NextIsData()) p.Take();
}

// Rules, one row per rule, in the order each normaliser applies them.
constexpr Rule kDropBackground{{".code 207"}, DropBackground};
constexpr Rule kWhiteBackground{{".code 207"}, WhiteBackground};
constexpr Rule kColour{{".code 504", ".code 529", ".code 523"}, ColourNumber};
constexpr Rule kInteriorStyle{{".code 522"}, MapStyle};
constexpr Rule kDropMessage{{".code 701"}, DropMessage};

constexpr Rule kQuattroProRules[] = {kDescriptionRule, kDropBackground, kMapHatchRule,
                                     kDropMessage};
constexpr Rule kHarvardRules[] = {kDescriptionRule, kMapHatchRule, kDropMessage};
constexpr Rule kApplauseRules[] = {kDescriptionRule, kDropBackground,    kMaximumIndexRule,
                                   kValueExtentRule, kSelectionModeRule, kColour,
                                   kDropMessage,     kInteriorStyle,     kMapHatchRule};
constexpr Rule kWordPerfectRules[] = {kDescriptionRule, kDropBackground,    kMaximumIndexRule,
                                      kValueExtentRule, kSelectionModeRule, kColour,
                                      kMapHatchRule};
constexpr Rule k35mmExpressRules[] = {kDescriptionRule, kColourTableRule, kWhiteBackground};
constexpr Rule kLotus123Rules[] = {kDescriptionRule, kColourTableRule, kMapHatchRule};
constexpr Rule kVenturaRules[] = {kDescriptionRule, kColourTableRule, kMapHatchRule, kDropMessage};
constexpr Rule kCorelDrawRules[] = {kDescriptionRule,   kMaximumIndexRule, kValueExtentRule,
                                    kSelectionModeRule, kColour,           kDropMessage};
// PowerPoint, PageMaker, Persuasion, Hollywood and Word for Windows.
constexpr Rule kDirectColourRules[] = {kDescriptionRule,   kMaximumIndexRule, kValueExtentRule,
                                       kSelectionModeRule, kColour,           kMapHatchRule,
                                       kDropMessage};

// Hatch maps: source value -> normalised value.
constexpr ValuePair kQuattroProHatches[] = {{"4", "5"},   {"6", "1"},    {"7", "2"},
                                            {"9", "-11"}, {"10", "-15"}, {"11", "-13"}};
constexpr ValuePair kHarvardHatches[] = {
    {"6", "1"}, {"7", "2"}, {"8", "5"}, {"9", "-14"}, {"10", "-15"}};
constexpr ValuePair kApplauseHatches[] = {{"8", "4"},  {"9", "3"},  {"10", "5"},
                                          {"11", "2"}, {"15", "6"}, {"17", "1"}};
constexpr ValuePair kWordPerfectHatches[] = {{"-2", "3"},   {"7", "6"},    {"11", "-15"},
                                             {"12", "-13"}, {"13", "-12"}, {"14", "-11"},
                                             {"15", "-10"}, {"26", "4"}};
constexpr ValuePair kPowerPointHatches[] = {{"-4", "5"}, {"-3", "2"}, {"0", "1"}};
constexpr ValuePair kLotus123Hatches[] = {
    {"2", "3"}, {"10", "-10"}, {"12", "-11"}, {"14", "-13"}, {"15", "-14"}};
constexpr ValuePair kVenturaHatches[] = {
    {"3", "2"}, {"4", "5"}, {"6", "1"}, {"7", "3"}, {"8", "4"}};
constexpr ValuePair kPageMakerHatches[] = {{"9", "2"}, {"10", "5"}, {"12", "1"}};
constexpr ValuePair kHollywoodHatches[] = {{"5", "6"}};

// Interior style map of Applause II: pattern -> hatch, hollow -> empty.
constexpr ValuePair kApplauseStyles[] = {{"2", "3"}, {"0", "4"}};

constexpr Profile kQuattroPro{.rules = kQuattroProRules, .hatchMap = kQuattroProHatches};
constexpr Profile kHarvard{.rules = kHarvardRules, .hatchMap = kHarvardHatches};
constexpr Profile kApplause{.rules = kApplauseRules,
                            .palette = &kApplausePalette,
                            .hatchMap = kApplauseHatches,
                            .styleMap = kApplauseStyles,
                            .settings = &kIndexedSettings};
constexpr Profile kWordPerfect{.rules = kWordPerfectRules,
                               .palette = &kWordPerfectPalette,
                               .hatchMap = kWordPerfectHatches,
                               .settings = &kIndexedSettings};
constexpr Profile kPowerPoint{.rules = kDirectColourRules,
                              .palette = &kPowerPointPalette,
                              .hatchMap = kPowerPointHatches,
                              .settings = &kIndexedSettings};
constexpr Profile k35mmExpress{.rules = k35mmExpressRules, .colourTable = &kStandardColourTable};
constexpr Profile kLotus123{
    .rules = kLotus123Rules, .hatchMap = kLotus123Hatches, .colourTable = &kStandardColourTable};
constexpr Profile kVentura{
    .rules = kVenturaRules, .hatchMap = kVenturaHatches, .colourTable = &kStandardColourTable};
constexpr Profile kCorelDraw{
    .rules = kCorelDrawRules, .palette = &kCorelDrawPalette, .settings = &kIndexedSettings};
constexpr Profile kPageMaker{.rules = kDirectColourRules,
                             .palette = &kSharedPalette,
                             .hatchMap = kPageMakerHatches,
                             .settings = &kIndexedSettings};
constexpr Profile kHollywood{.rules = kDirectColourRules,
                             .palette = &kSharedPalette,
                             .hatchMap = kHollywoodHatches,
                             .settings = &kIndexedSettings};
constexpr Profile kWinWord{
    .rules = kDirectColourRules, .palette = &kSharedPalette, .settings = &kIndexedSettings};

}  // namespace

void NormaliseQuattroPro(State& s) { rules::Run(s, kQuattroPro); }
void NormaliseHarvard(State& s) { rules::Run(s, kHarvard); }
void NormaliseApplause(State& s) { rules::Run(s, kApplause); }
void NormaliseWordPerfect(State& s) { rules::Run(s, kWordPerfect); }
void NormalisePowerPoint(State& s) { rules::Run(s, kPowerPoint); }
void Normalise35mmExpress(State& s) { rules::Run(s, k35mmExpress); }
void NormaliseLotus123(State& s) { rules::Run(s, kLotus123); }
void NormaliseVentura(State& s) { rules::Run(s, kVentura); }
void NormaliseCorelDraw(State& s) { rules::Run(s, kCorelDraw); }
void NormalisePageMakerPersuasion(State& s) { rules::Run(s, kPageMaker); }
void NormaliseHollywoodWinWord(State& s) {
  rules::Run(s, s.sourceNumber == "13" ? kHollywood : kWinWord);
}

}  // namespace tw
