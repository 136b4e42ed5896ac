// The lister's element name table: searched from the first row for the code.
#include <array>

#include "formats/encoding.h"

namespace cgm {
namespace {

// Holds a number and a view of a string literal, so the whole table is a compile-time constant and
// no row owns memory.
struct NameRow {
  // The hundreds group related elements: 4xx rows draw shapes and text, 5xx rows hold attributes
  // such as "Line Type", and below 100 the table has 0 to 5.
  int code;
  // appendCodeLine puts this into its line exactly as spelled here, so changing a letter changes
  // the text form.
  std::string_view name;
};

// Keep the size in step with the rows: a 92nd row alone does not compile, while a larger size
// alone adds rows of code 0 with an empty name. A search for 0 would still stop at "No-op", the
// first row.
constexpr std::array<NameRow, 91> kNames{{
    {0, "No-op"},
    {1, "Begin Metafile"},
    {2, "End Metafile"},
    {3, "Begin Picture"},
    {4, "Begin Picture Body"},
    {5, "End Picture"},
    {101, "Metafile Version"},
    {102, "Metafile Description"},
    {103, "VDC Type"},
    {104, "Integer Precision"},
    {105, "Real Precision"},
    {106, "Index Precision"},
    {107, "Color Precision"},
    {108, "Color Index Precision"},
    {109, "Maximum Color Index"},
    {110, "Color Value Extent"},
    {111, "Metafile Elements List"},
    {112, "Metafile Defaults Replacement"},
    {113, "Font List"},
    {114, "Character Set List"},
    {115, "Character Coding Announcer"},
    {201, "Scaling Mode"},
    {202, "Color Selection Mode"},
    {203, "Line Width Specification Mode"},
    {204, "Marker Size Specification Mode"},
    {205, "Edge Width Specification Mode"},
    {206, "VDC Extent"},
    {207, "Background Color"},
    {301, "VDC Integer Precision"},
    {302, "VDC Real Precision"},
    {303, "Auxiliary Color"},
    {304, "Transparency"},
    {305, "Clip Rectangle"},
    {306, "Clip Indicator"},
    {401, "Polyline"},
    {402, "Disjoint Polyline"},
    {403, "Polymarker"},
    {404, "Text"},
    {405, "Restricted Text"},
    {406, "Append Text"},
    {407, "Polygon"},
    {408, "Polygon Set"},
    {409, "Cell Array"},
    {410, "Generalized Drawing Primitive"},
    {411, "Rectangle"},
    {412, "Circle"},
    {413, "Circular Arc 3, point"},
    {414, "Circular Arc 3, point Close"},
    {415, "Circular Arc Center"},
    {416, "Circular Arc Center Close"},
    {417, "Ellipse"},
    {418, "Elliptical Arc"},
    {419, "Elliptical Arc Close"},
    {501, "Line Bundle Index"},
    {502, "Line Type"},
    {503, "Line Width"},
    {504, "Line Color"},
    {505, "Marker Bundle Index"},
    {506, "Marker Type"},
    {507, "Marker Size"},
    {508, "Marker Color"},
    {509, "Text Bundle Index"},
    {510, "Text Font Index"},
    {511, "Text Precision"},
    {512, "Character Expansion Factor"},
    {513, "Character Spacing"},
    {514, "Text Color"},
    {515, "Character Height"},
    {516, "Character Orientation"},
    {517, "Text Path"},
    {518, "Text Alignment"},
    {519, "Character Set Index"},
    {520, "Alternate Character Set Index"},
    {521, "Fill Bundle Index"},
    {522, "Interior Style"},
    {523, "Fill Color"},
    {524, "Hatch Index"},
    {525, "Pattern Index"},
    {526, "Edge Bundle Index"},
    {527, "Edge Type"},
    {528, "Edge Width"},
    {529, "Edge Color"},
    {530, "Edge Visibility"},
    {531, "Fill Reference pnt"},
    {532, "Pattern Table"},
    {533, "Pattern Size"},
    {534, "Color Table"},
    {535, "Aspect Source Flags"},
    {601, "Escape"},
    {701, "Message"},
    {702, "Application Data"},
}};

}  // namespace

// Tests the rows in turn, so they need no sorting and the first of two equal codes would win; 413
// matches at the 47th row, after 46 misses. The view returned points at a literal and stays valid
// for the whole run.
std::string_view codeName(int code) {
  for (const NameRow& row : kNames) {
    if (row.code == code) return row.name;
  }
  // Reached by a code without a row, such as 116 or -1: the caller gets printable text, not an
  // empty view.
  return "Unknown Code";
}

}  // namespace cgm
