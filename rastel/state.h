// The rasterizer's program state: the adapter and options, the drawing
// attributes, the boxes and the mapping from metafile units to screen pixels.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "rastel/types.h"

struct KelvanePngWriter;

namespace rastel {

namespace truecolour {
struct TrueRun;
}

/// The kind of file option T writes a picture as (option F; P is F png).
enum class PictureKind { pcx, png, svg, pdf };

/// Interior styles of filled polygons.
enum InteriorStyle : int { kHollow = 0, kSolid = 1, kPattern = 2, kHatch = 3, kEmpty = 4 };

/// The drawing attributes that the attribute elements set, at their defaults.
struct Attributes {
  int line_width = 50;      ///< Line Width, metafile units
  int line_color = 1;       ///< Line Color, a colour index
  int interior_style = 0;   ///< 0 hollow, 1 solid, 2 pattern, 3 hatch, 4 empty
  int edge_visibility = 0;  ///< 0 off, other values on
  int edge_width = 50;      ///< Edge Width, metafile units
  int edge_color = 1;       ///< Edge Color, a colour index
  int fill_color = 1;       ///< Fill Color, a colour index
  int hatch_index = 0;      ///< Hatch Index, its absolute value
};

/// Everything one run of the rasterizer keeps between its steps.
struct State {
  int graphdriver = 0;                  ///< graphics driver: 1 CGA, 3 EGA, 4 EGA 64 KB, 9 VGA
  int graphmode = 0;                    ///< graphics mode of the driver
  int pcxType = 0;                      ///< PCX display type
  boolean BlackAndWhite = FALSE;        ///< black-and-white drawing and output
  bool trueColour = false;              ///< option T: the metafile drawn as it means, in 24 bits
  bool png = false;                     ///< option P: a PNG file in place of the PCX file
  PictureKind kind = PictureKind::pcx;  ///< option F (or P): what option T writes
  std::string badKind;                  ///< option F's word when it names no kind
  int longerSide = 0;                   ///< option S: the longer side of a true picture; 0 none
  int maxPictures = 1000;       ///< option N: pictures drawn a metafile at most; 0 or less none
  int pwidth = 0;               ///< largest x of the drawing area; 0 the whole screen
  int pheight = 0;              ///< largest y of the drawing area; 0 the whole screen
  std::string progname;         ///< program name in messages
  Attributes attributes;        ///< current drawing attributes
  limit bboxCGM;                ///< box of the metafile's points
  limit bboxPCX;                ///< box on the screen the picture is fitted into
  int xoffset = 0;              ///< screen x of the picture's left edge
  int yoffset = 0;              ///< screen y of the picture's bottom edge
  double scale = 1.0;           ///< pixels per metafile unit
  std::FILE* console = stdout;  ///< where messages are shown
  std::FILE* keys = stdin;      ///< where keys are read
  bool terminal = false;        ///< the console is a terminal: the picture is shown there
  int previewLines = 0;         ///< terminal lines the shown picture takes, 0 when none
  bool morePictures = false;    ///< metafiles follow in this run: no pause on the picture
  bool writeFailed = false;     ///< a PCX file could not be written in full
  bool notProcessed = false;    ///< a metafile named was refused or not drawn in full

  std::shared_ptr<truecolour::TrueRun> trueRun;  ///< what option T keeps between metafiles
  const KelvanePngWriter* pngWriter = nullptr;   ///< option P's writer, once loaded
};

}  // namespace rastel
