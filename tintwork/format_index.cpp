// The output formatters of pass 2 for index targets: the target's own colour
// table, a background after every VDC Extent, hatch numbering and interior
// styles, and for QUATTRO PRO its rendering of fill colours 5 and 10.
#include "tintwork/format_index.h"

#include <string_view>

#include "tintwork/lineio.h"
#include "tintwork/rules.h"

namespace tw {

namespace {

using namespace tw::rules;

constexpr std::string_view kGreyAfterExtent = "     60      60      60";
constexpr std::string_view kGreyBackground = "     60     60     60";
constexpr std::string_view kFill5Background = "    100     60     46";
constexpr std::string_view kFill10Background = "    100    100    100";
constexpr std::string_view kListedFill5 = "5\t";
constexpr std::string_view kListedFill10 = "10\t";

/// Harvard's hatches drawn over a solid style.
constexpr std::string_view kHarvardSolidHatches[] = {"-10", "-11", "-12"};

void WriteBackground(Pass& p, std::string_view colour) {
  WriteLine(p.s, ".code 207");
  WriteLine(p.s, colour);
}

/// Background after extent (206): the extent is kept and a grey Background
/// Colour follows it, replacing the colour of one that is already there.
void BackgroundAfterExtent(Pass& p) {
  WriteLine(p.s);
  if (p.ReadData()) WriteLine(p.s);  // the extent's values
  const std::string* next = p.Peek(0);
  if (next == nullptr) {
    // The input ends with the extent: the background closes the output.
    WriteBackground(p, kGreyAfterExtent);
    return;
  }
  if (next->find(".code 207") != std::string::npos) {
    p.Take();
    WriteLine(p.s);
    p.ReadData();
    p.WriteSupplied(kGreyAfterExtent);
    return;
  }
  // Any other line follows the new background, unchanged and unexamined.
  WriteBackground(p, kGreyAfterExtent);
  p.Take();
  WriteLine(p.s);
}

/// QUATTRO PRO fill colour (523): a listed Fill Colour 5 becomes colour 9 with
/// hatch style 11 over a salmon background, a listed 10 gets a white
/// background, and the Fill Colour after either brings the grey back.
void QuattroProFill(Pass& p) {
  WriteLine(p.s);
  Memory& m = p.memory;
  const std::string_view fill = p.ReadTrimmed();
  Remember(m.lastFill, fill);
  if (fill == kListedFill5) {
    p.WriteDataValue(fill);
    p.WriteCompanion(Companion::kFillColour, "9");
    if (m.lastStyle != "3") p.WriteCompanion(Companion::kInteriorStyle, "3");
    if (m.lastHatch != "11") p.WriteCompanion(Companion::kHatchIndex, "11");
    WriteBackground(p, kFill5Background);
    m.fill5Shown = true;
  } else if (m.fill5Shown) {
    p.WriteDataValue(fill);
    WriteBackground(p, kGreyBackground);
    m.fill5Shown = false;
    p.WriteCompanion(Companion::kInteriorStyle, m.lastStyle);
    p.WriteCompanion(Companion::kHatchIndex, m.lastHatch);
  } else if (fill == kListedFill10) {
    p.WriteDataValue(fill);
    WriteBackground(p, kFill10Background);
    m.fill10Shown = true;
  } else if (m.fill10Shown) {
    p.WriteDataValue(fill);
    WriteBackground(p, kGreyBackground);
    m.fill10Shown = false;
  } else {
    p.WriteData(fill);
  }
}

/// QUATTRO PRO interior style (522): kept, and held at hatch while a Fill
/// Colour 5 lasts.
void QuattroProStyle(Pass& p) {
  WriteLine(p.s);
  Memory& m = p.memory;
  Remember(m.lastStyle, p.ReadTrimmed());
  p.WriteDataValue(m.lastStyle);
  if (m.lastStyle != "3" && m.lastFill == kListedFill5) {
    p.WriteCompanion(Companion::kInteriorStyle, "3");
  }
}

/// QUATTRO PRO hatch (524): mapped, and held at 11 while a Fill Colour 5 lasts.
void QuattroProHatch(Pass& p) {
  WriteLine(p.s);
  Memory& m = p.memory;
  Remember(m.lastHatch, MapValue(p.profile.hatchMap, p.ReadValue()));
  p.WriteDataValue(m.lastHatch);
  if (m.lastHatch != "11" && m.lastFill == kListedFill5) {
    p.WriteCompanion(Companion::kHatchIndex, "11");
  }
}

/// Harvard hatch (524): hatches -10 to -12 are kept over a solid style; the
/// others are mapped, and 9 or 10 after a solid style bring the hatch style.
void HarvardHatch(Pass& p) {
  WriteLine(p.s);
  Memory& m = p.memory;
  const std::string_view value = p.ReadValue();
  Remember(m.lastHatch, value);
  if (IsOneOf(kHarvardSolidHatches, value)) {
    p.WriteDataValue(value);
    p.WriteSolidCompanion();
    return;
  }
  const std::string_view mapped = MapValue(p.profile.hatchMap, value);
  p.WriteDataValue(mapped);
  if (m.lastStyle == "1" && (mapped == "9" || mapped == "10")) {
    p.WriteCompanion(Companion::kInteriorStyle, "3");
    Remember(m.lastStyle, "3");
  }
}

/// Harvard interior style (522): a hatch style after hatches -10 to -12 gets a
/// solid companion.
void HarvardStyle(Pass& p) {
  WriteLine(p.s);
  Memory& m = p.memory;
  Remember(m.lastStyle, p.ReadValue());
  p.WriteDataValue(m.lastStyle);
  if (m.lastStyle == "3" && IsOneOf(kHarvardSolidHatches, m.lastHatch)) {
    p.WriteSolidCompanion();
  }
}

/// Ventura: a hatch style together with a negative hatch gets a solid companion.
void VenturaSolidCompanion(Pass& p) {
  Memory& m = p.memory;
  if (m.lastStyle == "3" && p.IsNegative(m.lastHatch)) {
    p.WriteSolidCompanion();
  }
}

/// Ventura hatch (524): mapped; see VenturaSolidCompanion.
void VenturaHatch(Pass& p) {
  WriteLine(p.s);
  const std::string_view value = p.ReadValue();
  Remember(p.memory.lastHatch, value);
  p.WriteDataValue(MapValue(p.profile.hatchMap, value));
  VenturaSolidCompanion(p);
}

/// Ventura interior style (522): kept; see VenturaSolidCompanion.
void VenturaStyle(Pass& p) {
  WriteLine(p.s);
  Remember(p.memory.lastStyle, p.ReadValue());
  p.WriteDataValue(p.memory.lastStyle);
  VenturaSolidCompanion(p);
}

// Rules, one row per rule.
constexpr Rule kBackgroundAfterExtent{{".code 206"}, BackgroundAfterExtent};
constexpr Rule kQuattroProFill{{".code 523"}, QuattroProFill};
constexpr Rule kQuattroProStyle{{".code 522"}, QuattroProStyle};
constexpr Rule kQuattroProHatch{{".code 524"}, QuattroProHatch};
constexpr Rule kHarvardHatch{{".code 524"}, HarvardHatch};
constexpr Rule kHarvardStyle{{".code 522"}, HarvardStyle};
constexpr Rule kVenturaHatch{{".code 524"}, VenturaHatch};
constexpr Rule kVenturaStyle{{".code 522"}, VenturaStyle};

constexpr Rule kQuattroProRules[] = {kDescriptionRule, kQuattroProFill, kQuattroProStyle,
                                     kQuattroProHatch, kBackgroundAfterExtent};
constexpr Rule kHarvardRules[] = {kDescriptionRule, kHarvardHatch, kHarvardStyle};
constexpr Rule k35mmExpressRules[] = {kDescriptionRule, kColourTableRule, kBackgroundAfterExtent};
constexpr Rule kLotus123Rules[] = {kDescriptionRule, kColourTableRule, kMapHatchRule};
constexpr Rule kVenturaRules[] = {kDescriptionRule, kColourTableRule, kVenturaHatch, kVenturaStyle};

// Hatch maps: normalised value -> target value.
constexpr ValuePair kQuattroProHatches[] = {{"-10", "9"},  {"-11", "9"},  {"-12", "11"},
                                            {"-13", "11"}, {"-14", "10"}, {"-15", "10"},
                                            {"1", "6"},    {"2", "7"},    {"5", "4"}};
constexpr ValuePair kHarvardHatches[] = {{"-13", "9"}, {"-14", "9"}, {"-15", "10"},
                                         {"1", "6"},   {"2", "7"},   {"5", "8"}};
constexpr ValuePair kLotus123Hatches[] = {
    {"1", "6"},    {"3", "2"},    {"4", "2"},    {"5", "2"},    {"-10", "10"},
    {"-11", "12"}, {"-12", "14"}, {"-13", "14"}, {"-14", "15"}, {"-15", "15"}};
constexpr ValuePair kVenturaHatches[] = {
    {"1", "6"}, {"2", "3"}, {"3", "7"}, {"4", "8"}, {"5", "4"}};

constexpr Profile kQuattroPro{.rules = kQuattroProRules,
                              .hatchMap = kQuattroProHatches,
                              .startHatch = "6",
                              .startStyle = "1",
                              .startFill = "1"};
constexpr Profile kHarvard{.rules = kHarvardRules, .hatchMap = kHarvardHatches};
constexpr Profile k35mmExpress{.rules = k35mmExpressRules, .colourTable = &k35mmExpressColourTable};
constexpr Profile kLotus123{
    .rules = kLotus123Rules, .hatchMap = kLotus123Hatches, .colourTable = &kLotus123ColourTable};
constexpr Profile kVentura{
    .rules = kVenturaRules, .hatchMap = kVenturaHatches, .colourTable = &kVenturaColourTable};

}  // namespace

void FormatQuattroPro(State& s) { rules::Run(s, kQuattroPro); }
void FormatHarvard(State& s) { rules::Run(s, kHarvard); }
void Format35mmExpress(State& s) { rules::Run(s, k35mmExpress); }
void FormatLotus123(State& s) { rules::Run(s, kLotus123); }
void FormatVentura(State& s) { rules::Run(s, kVentura); }

}  // namespace tw
