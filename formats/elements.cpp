// The element table: every named element with the kinds the lister and the
// builder give it, and an index by code made from it when compiling.
#include "formats/elements.h"

#include <array>

#include "formats/encoding.h"

namespace cgm {
namespace {

using L = ListerKind;
using B = Kind;

// Searched from the first row for the code; codes appear once.
constexpr std::array<Element, 91> kElements{{
    {0, "No-op", L::Integers, B::IntegerList},
    {1, "Begin Metafile", L::String, B::String},
    {2, "End Metafile", L::End, B::End},
    {3, "Begin Picture", L::String, B::String},
    {4, "Begin Picture Body", L::Integers, B::IntegerList},
    {5, "End Picture", L::Integers, B::IntegerList},
    {101, "Metafile Version", L::Integers, B::IntegerList},
    {102, "Metafile Description", L::String, B::String},
    {103, "VDC Type", L::Integers, B::IntegerList},
    {104, "Integer Precision", L::Integers, B::IntegerList},
    {105, "Real Precision", L::Integers, B::IntegerList},
    {106, "Index Precision", L::Integers, B::IntegerList},
    {107, "Color Precision", L::Integers, B::IntegerList},
    {108, "Color Index Precision", L::Integers, B::IntegerList},
    {109, "Maximum Color Index", L::Integers, B::IntegerList},
    {110, "Color Value Extent", L::Integers, B::IntegerList},
    {111, "Metafile Elements List", L::ElementsList, B::ElementsList},
    {112, "Metafile Defaults Replacement", L::Integers, B::IntegerList},
    {113, "Font List", L::Integers, B::IntegerList},
    {114, "Character Set List", L::Integers, B::IntegerList},
    {115, "Character Coding Announcer", L::Integers, B::IntegerList},
    {201, "Scaling Mode", L::Integers, B::IntegerList},
    {202, "Color Selection Mode", L::Integers, B::IntegerList},
    {203, "Line Width Specification Mode", L::Integers, B::IntegerList},
    {204, "Marker Size Specification Mode", L::Integers, B::IntegerList},
    {205, "Edge Width Specification Mode", L::Integers, B::IntegerList},
    {206, "VDC Extent", L::Integers, B::IntegerList},
    {207, "Background Color", L::Integers, B::IntegerList},
    {301, "VDC Integer Precision", L::Integers, B::IntegerList},
    {302, "VDC Real Precision", L::Integers, B::IntegerList},
    {303, "Auxiliary Color", L::Integers, B::IntegerList},
    {304, "Transparency", L::Integers, B::IntegerList},
    {305, "Clip Rectangle", L::Integers, B::IntegerList},
    {306, "Clip Indicator", L::Integers, B::IntegerList},
    {401, "Polyline", L::Points, B::PointList},
    {402, "Disjoint Polyline", L::Integers, B::IntegerList},
    {403, "Polymarker", L::Integers, B::IntegerList},
    {404, "Text", L::Integers, B::IntegerList},
    {405, "Restricted Text", L::Integers, B::IntegerList},
    {406, "Append Text", L::Integers, B::IntegerList},
    {407, "Polygon", L::Points, B::PointList},
    {408, "Polygon Set", L::Integers, B::IntegerList},
    {409, "Cell Array", L::Integers, B::IntegerList},
    {410, "Generalized Drawing Primitive", L::Integers, B::IntegerList},
    {411, "Rectangle", L::Integers, B::IntegerList},
    {412, "Circle", L::Integers, B::IntegerList},
    {413, "Circular Arc 3, point", L::Integers, B::IntegerList},
    {414, "Circular Arc 3, point Close", L::Integers, B::IntegerList},
    {415, "Circular Arc Center", L::Integers, B::IntegerList},
    {416, "Circular Arc Center Close", L::Integers, B::IntegerList},
    {417, "Ellipse", L::Integers, B::IntegerList},
    {418, "Elliptical Arc", L::Integers, B::IntegerList},
    {419, "Elliptical Arc Close", L::Integers, B::IntegerList},
    {501, "Line Bundle Index", L::Integers, B::IntegerList},
    {502, "Line Type", L::Integers, B::IntegerList},
    {503, "Line Width", L::Integers, B::IntegerList},
    {504, "Line Color", L::Integers, B::IntegerList},
    {505, "Marker Bundle Index", L::Integers, B::IntegerList},
    {506, "Marker Type", L::Integers, B::IntegerList},
    {507, "Marker Size", L::Integers, B::IntegerList},
    {508, "Marker Color", L::Integers, B::IntegerList},
    {509, "Text Bundle Index", L::Integers, B::IntegerList},
    {510, "Text Font Index", L::Integers, B::IntegerList},
    {511, "Text Precision", L::Integers, B::IntegerList},
    {512, "Character Expansion Factor", L::Integers, B::IntegerList},
    {513, "Character Spacing", L::Integers, B::IntegerList},
    {514, "Text Color", L::Integers, B::IntegerList},
    {515, "Character Height", L::Integers, B::IntegerList},
    {516, "Character Orientation", L::Integers, B::IntegerList},
    {517, "Text Path", L::Integers, B::IntegerList},
    {518, "Text Alignment", L::Integers, B::IntegerList},
    {519, "Character Set Index", L::Integers, B::IntegerList},
    {520, "Alternate Character Set Index", L::Integers, B::IntegerList},
    {521, "Fill Bundle Index", L::Integers, B::IntegerList},
    {522, "Interior Style", L::OneValue, B::IntegerList},
    {523, "Fill Color", L::Integers, B::IntegerList},
    {524, "Hatch Index", L::Integers, B::IntegerList},
    {525, "Pattern Index", L::Integers, B::IntegerList},
    {526, "Edge Bundle Index", L::Integers, B::IntegerList},
    {527, "Edge Type", L::Integers, B::IntegerList},
    {528, "Edge Width", L::Integers, B::IntegerList},
    {529, "Edge Color", L::Integers, B::IntegerList},
    {530, "Edge Visibility", L::Integers, B::IntegerList},
    {531, "Fill Reference pnt", L::Integers, B::IntegerList},
    {532, "Pattern Table", L::Integers, B::IntegerList},
    {533, "Pattern Size", L::Integers, B::IntegerList},
    {534, "Color Table", L::Integers, B::IntegerList},
    {535, "Aspect Source Flags", L::Integers, B::IntegerList},
    {601, "Escape", L::Integers, B::IntegerList},
    {701, "Message", L::Integers, B::IntegerList},
    {702, "Application Data", L::Integers, B::IntegerList},
}};

// What a code without a row is.
constexpr Element kUnknown{-1, "Unknown Code", L::Integers, B::IntegerList};

// Row of every code a header can carry.
constexpr int kCodes = kHeaderCodes;

// Checks the constant against the table when compiling, so a name that outgrows it stops the
// build. The check is one-sided: a constant larger than needed passes. "Marker Size Specification
// Mode" fills the 30 characters exactly, so a name of 31 needs the constant raised with it.
static_assert(
    [] {
      for (const Element& row : kElements) {
        if (row.name.size() > kLongestName) return false;
      }
      // The unknown row stands outside kElements, so the loop does not meet it and it needs a test
      // of its own.
      return kUnknown.name.size() <= kLongestName;
    }(),
    "kLongestName is shorter than a name");

// Turns a search by code into one array access: slot i points to the row of code i, or to
// kUnknown. Slot 401 points to the Polyline row, while slots 6 to 100 point to kUnknown. The
// pointers can be compile-time constants because the rows have static storage.
constexpr std::array<const Element*, kCodes> kIndex = [] {
  std::array<const Element*, kCodes> index{};
  // This fill comes before the rows go in. It leaves no slot null, which lets elementOf and
  // kBuilderCodes dereference without a test, and the address of kUnknown marks a slot as still
  // free.
  for (const Element*& e : index) e = &kUnknown;
  for (const Element& row : kElements) {
    // Keeps the first row of a code, as a search from the top would, should a code ever be entered
    // twice. A row code outside 0 to 1627 would index past the array, which constant evaluation
    // rejects, so such a row does not compile.
    if (index[static_cast<std::size_t>(row.code)] == &kUnknown) {
      index[static_cast<std::size_t>(row.code)] = &row;
    }
  }
  return index;
}();

// Must stand below kIndex, whose rows it reads during constant evaluation. Kind and header word
// are copied side by side, so a lookup follows no pointer and computes no header.
constexpr BuilderCodes kBuilderCodes = [] {
  BuilderCodes codes{};
  for (std::size_t code = 0; code < codes.size(); ++code) {
    // The kind comes from the row but the header word from the slot number, since kUnknown carries
    // code -1 for every gap alike. Code 401 gives PointList and 4 << 12 | 1 << 5, which is 0x4020;
    // code 600 has no row and gives IntegerList with 0x6000.
    codes[code] = {kIndex[code]->builder, makeHeaderWord(static_cast<int>(code), 0)};
  }
  return codes;
}();

}  // namespace

// Hands out the one static table, so the reference stays good for the whole run. Unlike elementOf,
// it checks no range: the caller must keep its subscript within 0 to 1627.
const BuilderCodes& builderCodes() { return kBuilderCodes; }

// Accepts any int. The row returned for a code without one holds code -1, so a caller that still
// needs the number must keep its own.
const Element& elementOf(int code) {
  // Tested before the cast below, which would turn -1 into a huge subscript. 1627 is the last code
  // with a slot; 1628 already yields kUnknown.
  if (code < 0 || code >= kCodes) return kUnknown;
  return *kIndex[static_cast<std::size_t>(code)];
}

}  // namespace cgm
