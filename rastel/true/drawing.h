// What a metafile walk keeps: the precisions and defaults of the metafile, the attributes of
// the picture being drawn, and the cairo context it is drawn with.
#pragma once

#include <cairo.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rastel/true/colour.h"
#include "rastel/true/fonts.h"
#include "rastel/true/mapping.h"
#include "rastel/true/params.h"
#include "rastel/true/path.h"
#include "rastel/true/target.h"

namespace font {
class Face;
class FaceCache;
}  // namespace font

namespace rastel::truecolour {

/// Statuses of a walk besides 0, after those of opening a metafile.
constexpr int kCutShort = -1002;         ///< the file ends inside an element or before End Metafile
constexpr int kBadPrecision = -1003;     ///< a precision that is not read (see precision.h)
constexpr int kElementTooLarge = -1004;  ///< an element longer than kMaxElementBytes

/// A width or size as given: absolute (in VDC) or scaled.
struct Size {
  double value = 1;  ///< VDC when absolute, a factor of the nominal size when scaled
  bool absolute = false;
};

/// How lines or edges end, join and take their dash cycle (ISO 8632 codes).
struct LineForm {
  int cap = 1;           ///< Line (Edge) Cap: 1 unspecified, 2 butt, 3 round, 4 square, 5 triangle
  int dashCap = 1;       ///< dash cap: 1 unspecified, 2 butt, 3 match the cap
  int join = 1;          ///< Line (Edge) Join: 1 unspecified, 2 mitre, 3 round, 4 bevel
  int continuation = 1;  ///< Type Continuation: 1 unspecified, 2 continue, 3 restart, 4 adaptive
  double offset = 0;     ///< Type Initial Offset: where in the dash cycle a line starts (0 to 1)
};

/// The attributes and descriptor values of a picture, at their defaults.
struct PictureState {
  Precisions precisions;
  ColourModel colours;
  /// How line widths, marker sizes and edge widths are given: absolute (VDC), else scaled.
  bool lineAbsolute = false, markerAbsolute = false, edgeAbsolute = false;
  std::optional<std::pair<Point, Point>> extent;    ///< VDC Extent
  std::optional<std::pair<Point, Point>> clipRect;  ///< Clip Rectangle
  bool clipOn = true;                               ///< Clip Indicator

  /// Line, Marker, Edge, Fill and Text Colour.
  Colour lineColour, markerColour, edgeColour, fillColour, textColour;
  /// Line Width, Marker Size and Edge Width.
  Size lineWidth, markerSize, edgeWidth;
  /// Line Type, Edge Type, Marker Type and Hatch Index.
  long lineType = 1, edgeType = 1, markerType = 3, hatch = 1;
  int interior = 0;  ///< 0 hollow, 1 solid, 2 pattern, 3 hatch, 4 empty
  bool edgeVisible = false;
  std::optional<double> charHeight;               ///< VDC
  double upX = 0, upY = 1, baseX = 1, baseY = 0;  ///< Character Orientation
  int alignH = 0, alignV = 0;                     ///< Text Alignment
  int textPath = 0;
  FontState fonts;              ///< Font List, Character Set List and the indexes into them
  LineForm lineForm, edgeForm;  ///< caps, joins and dash phases of lines and edges
  double mitreLimit = 10;       ///< Mitre Limit: longest mitre in line widths
  std::map<long, std::vector<double>> dashDefinitions;  ///< Line and Edge Type Definition
  std::map<long, double> dashCycles;                    ///< their repeat lengths, VDC
};

/// An area being gathered between Begin Figure and End Figure.
struct Figure {
  Path area;  ///< closed parts
  Path open;  ///< the path being joined, closed at the end
};

/// A face text is set in: cairo's face, its family name and form, and its size per character
/// height.
struct TextFace {
  cairo_font_face_t* cairo = nullptr;  ///< owned: released with the drawing
  std::string family;                  ///< the family name, as SVG text names it
  bool bold = false, italic = false;   ///< its weight and slant, as SVG text names them
  double slant = 0;           ///< synthetic oblique: the lean along the baseline per unit of height
  double emPerCapHeight = 1;  ///< the font size for a character height of 1
};

/// The whole walk.
struct Drawing {
  PictureState defaults;     ///< what each picture starts from
  PictureState now;          ///< in force
  bool inPicture = false;    ///< between Begin Picture and End Picture
  bool inBody = false;       ///< between Begin Picture Body and End Picture
  Target* target = nullptr;  ///< where the pictures go
  cairo_t* cr = nullptr;     ///< the picture's context, from Begin Picture Body
  Mapping mapping;
  int width = 640, height = 480;        ///< the picture being drawn, in the target's units
  double unit = 1;                      ///< target units of one nominal pixel
  std::optional<Figure> figure;         ///< inside Begin Figure
  Pixel textEnd;                        ///< where Append Text goes on, pixels
  double linePhase = 0, edgePhase = 0;  ///< dash phase carried on by Type Continuation
  int status = 0;                       ///< 0, or the status that stopped the walk
  int refusedPrecision = 0;             ///< with kBadPrecision: the code of the element refused
  /// The run's font, set in where the Font List names none, or null: such text is skipped.
  const font::Face* face = nullptr;
  std::function<const font::Face*()> findFace;  ///< looks the font up when text is first met
  font::FaceCache* faces = nullptr;  ///< the faces of Font List names; null: always `face`
  std::map<const font::Face*, TextFace> textFaces;  ///< cairo's face of each face text is set in
  bool textSkipped = false;                         ///< text met while no font was found
  std::map<uint64_t, cairo_pattern_t*> hatches;     ///< hatch tiles by style and colour
  std::map<int, cairo_pattern_t*> hatchMasks;       ///< raster hatch tiles' coverage by style
  /// Drawn the plain way, without the shortcuts that give the same pixels: the reference the
  /// tests compare them with.
  bool plain = false;

  Drawing() = default;
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  ~Drawing();  ///< releases the text faces
};

/// Nominal sizes in pixels that scaled widths and marker sizes multiply.
constexpr double kNominalLineWidth = 1.0;   ///< one pixel
constexpr double kNominalMarkerSize = 7.0;  ///< seven pixels across

/// A width or size in pixels.
double pixels(const Drawing& d, const Size& size, double nominal);

/// Sets cairo's clip from the Clip Rectangle (or the extent) and the Clip Indicator.
void applyClip(Drawing& d);

}  // namespace rastel::truecolour
