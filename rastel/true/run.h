// True rendering of one metafile for rastel's file loop (option T): the metafile drawn
// through cairo into 24-bit pictures written as PCX (or PNG with option P or F png) or SVG,
// one file a picture, or into one PDF document, a page a picture (option F).
#pragma once

#include <memory>
#include <string>

#include "rastel/inputs.h"
#include "rastel/state.h"

namespace font {
class Face;
class FaceCache;
}  // namespace font

namespace rastel::truecolour {

/// What true rendering keeps from one metafile to the next: the fonts, each looked up once.
struct TrueRun {
  bool searched = false;                   ///< the font was looked for
  std::unique_ptr<font::Face> face;        ///< the font, or null when none was found
  std::unique_ptr<font::FaceCache> faces;  ///< the faces of Font List names
  bool noted = false;                      ///< the note on skipped text was written
  ~TrueRun();                              ///< frees the font where its type is known
};

/// The file of picture `number` (from 1): the PCX path rastel gives the metafile, with
/// `extension` (".pcx", ".png", ".svg", ".pdf") in place of its own, and "-2", "-3", ...
/// before the extension from the second picture on.
std::string picturePath(const std::string& pcxPath, const char* extension, int number);
/// The same with ".png" under option P, else ".pcx".
std::string picturePath(const std::string& pcxPath, bool png, int number);

/// The image size: the adapter's screen, cut by W and H as the default drawing is (a value
/// of 0, below 0 or beyond the screen takes the whole screen).
void imageSize(const State& state, int& width, int& height);

/// Draws the metafile at `cgmPath` and writes its pictures, each whole or not at all (written
/// beside its name, then renamed), at most `state.maxPictures` of them when that is above 0:
/// one line on standard error counts the pictures skipped beyond it, which sets
/// `state.notProcessed`. A picture after the first is never written through a link, nor over
/// anything but a regular file the run may replace. Reports failures on the console.
/// A picture file is never written over a metafile of the run (`inputs`) nor over a picture
/// written before in the run (`written`, which gains each file written in full). A file that
/// could not be written sets `state.writeFailed`; a metafile refused, drawn only up to a read
/// error, or with a picture not written for a name taken, sets `state.notProcessed`.
void drawTrueColour(State& state, const FileSet& inputs, FileSet& written,
                    const std::string& targetPath, const std::string& cgmPath);

}  // namespace rastel::truecolour
