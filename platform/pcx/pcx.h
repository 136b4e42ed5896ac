// A PCX file writer with the operations of a classic PCX toolkit: a window of
// the graphics screen written as a ZSoft version 5 file with run-length encoding.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pcx {

/// The 128-byte file header (words little-endian on disk).
struct PCXHEADER {
  uint8_t manuf = 10;
  uint8_t hard = 5;
  uint8_t encod = 1;
  uint8_t bitpx = 0;
  uint16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  uint16_t hres = 0, vres = 0;
  uint8_t clrma[48] = {};
  uint8_t vmode = 0;
  uint8_t nplanes = 0;
  uint16_t bplin = 0;
  uint16_t palinfo = 1;
  uint16_t shres = 0, svres = 0;
  uint8_t xtra[54] = {};
};

/// Result codes (0 success).
enum Result : int {
  kSuccess = 0,
  kFileError = -2,   ///< the file cannot be created, read or written
  kNotPcx = -5,      ///< a header whose first byte is not 10
  kBadDisplay = -6,  ///< a display type outside 0-26, or one the writer does not know
  kBadWindow = -27,  ///< the window's left or top edge is off the display, or it is inverted
  kBadPage = -28,    ///< a video page other than 0
  kWrongMode = -29,  ///< mode test on: the screen is not in the display type's mode
};

/// Selects the display type (0-26 accepted; the writer knows 0, 1 and 3-7).
int GXSETDISPLAY(int type);
/// Switches the test that the screen is in the display type's mode on (non-zero, the
/// start value) or off (0); returns 0.
int GXMODECHECK(int check);
/// Creates or truncates the file and writes the screen window (x1, y1)-(x2, y2) as the
/// selected display type's file. kBadDisplay before GXSETDISPLAY or for an unknown type,
/// kBadPage, kWrongMode, kBadWindow (nothing written in these cases), kFileError.
int PCXDISPLAYFILE(const char* path, int x1, int y1, int x2, int y2, int page);
/// Reads the file's first 128 bytes into the header; kFileError when they cannot be read,
/// kNotPcx (header still filled) when the first byte is not 10.
int PCXGETFILEHEADER(const char* path, PCXHEADER* header);
/// Writes the header over the first 128 bytes of an existing file; kNotPcx when its first
/// byte is not 10, kFileError when the file cannot be opened or written.
int PCXSETFILEHEADER(const char* path, const PCXHEADER* header);
/// Writes the colour map (bytes 16-63) of an existing PCX file from the first 16 bytes of
/// `pal`, encoded for the display type; kBadDisplay, kNotPcx, kFileError.
int PCXSETFILEPALETTE(int type, const char* path, const unsigned char* pal);
/// The system's error number behind the last kFileError (0 after a file
/// operation that succeeded), so that a caller can name the reason.
int lastFileError();
/// A screen window as a display type's file holds it, kept in memory for other image formats.
struct PCXPICTURE {
  PCXHEADER header;             ///< the header PCXDISPLAYFILE writes, its colour map included
  int width = 0, height = 0;    ///< the file's picture: x2 - x1 + 1 by y2 - y1 + 1 of the header
  std::vector<uint8_t> values;  ///< each pixel's value as the planes hold it, rows from the top
};
/// The window (x1, y1)-(x2, y2) as PCXDISPLAYFILE would write it, into `picture`; the same
/// results, without kFileError.
int PCXDISPLAYPICTURE(int x1, int y1, int x2, int y2, int page, PCXPICTURE* picture);
/// Sets the picture's colour map from the first 16 bytes of `pal` as PCXSETFILEPALETTE sets a
/// file's; kBadDisplay.
int PCXSETPICTUREPALETTE(int type, PCXPICTURE* picture, const unsigned char* pal);
/// Sets the video mode (1: text); kept for the calling sequence.
int GXSETMODE(int mode);

/// Run-length encodes one plane line, appending to `out`.
void encodeLine(const uint8_t* line, size_t length, std::vector<uint8_t>& out);

}  // namespace pcx
