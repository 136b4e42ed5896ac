// What a metafile walk keeps: the precisions and defaults of the metafile, the attributes of
// the picture being drawn, and the raster it is drawn into.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rastel/true/canvas.h"
#include "rastel/true/colour.h"
#include "rastel/true/fill.h"
#include "rastel/true/fonts.h"
#include "rastel/true/mapping.h"
#include "rastel/true/params.h"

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
  FontState fonts;  ///< Font List, Character Set List and the indexes into them
  std::map<long, std::vector<double>> dashDefinitions;  ///< Line and Edge Type Definition
  std::map<long, double> dashCycles;                    ///< their repeat lengths, VDC
};

/// An area being gathered between Begin Figure and End Figure.
struct Figure {
  std::vector<Ring> rings;  ///< closed parts
  Ring open;                ///< the path being joined, closed at the end
};

/// The whole walk.
struct Drawing {
  PictureState defaults;           ///< what each picture starts from
  PictureState now;                ///< in force
  bool inPicture = false;          ///< between Begin Picture and End Picture
  bool inBody = false;             ///< between Begin Picture Body and End Picture
  std::unique_ptr<Canvas> canvas;  ///< the picture's raster, from Begin Picture Body
  Mapping mapping;
  int width = 640, height = 480;     ///< image size
  std::optional<Figure> figure;      ///< inside Begin Figure
  Pixel textEnd;                     ///< where Append Text goes on, pixels
  int status = 0;                    ///< 0, or the status that stopped the walk
  int refusedPrecision = 0;          ///< with kBadPrecision: the code of the element refused
  const font::Face* face = nullptr;  ///< the font, or null: text is skipped
  font::FaceCache* faces = nullptr;  ///< the faces of Font List names; null: always `face`
  bool textSkipped = false;          ///< text met while no font was found
};

/// Nominal sizes in pixels that scaled widths and marker sizes multiply.
constexpr double kNominalLineWidth = 1.0;   ///< one pixel
constexpr double kNominalMarkerSize = 7.0;  ///< seven pixels across

/// A width or size in pixels.
double pixels(const Drawing& d, const Size& size, double nominal);

/// Sets the canvas clip box from the Clip Rectangle (or the extent) and the Clip Indicator.
void applyClip(Drawing& d);

}  // namespace rastel::truecolour
