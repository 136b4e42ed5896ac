// The texts of the graphresult() codes.
#include <array>

#include "platform/graphics/graphics.h"

namespace bgi {
namespace {

// Ties a result code to its text, so a lookup compares codes and the order of the rows does not
// matter.
struct Message {
  int code;
  const char* text;
};

// Codes jump from -14 to -18, so a negated code cannot serve as an index. Keep the size equal to
// the rows: a missing row would leave a zeroed entry with a null text.
constexpr std::array<Message, 16> kMessages{{
    {kOk, "No error"},
    {kNoInitGraph, "Graphics not initialized"},
    {kNotDetected, "Graphics hardware not detected"},
    {kFileNotFound, "Device driver not registered"},
    {kInvalidDriver, "Invalid device driver"},
    {kNoLoadMem, "Not enough memory to load driver"},
    {kNoScanMem, "Out of memory in scan fill"},
    {kNoFloodMem, "Out of memory in flood fill"},
    {kFontNotFound, "Font file not found"},
    {kNoFontMem, "Not enough memory to load font"},
    {kInvalidMode, "Invalid graphics mode for selected driver"},
    {kError, "Graphics error"},
    {kIOError, "Graphics I/O error"},
    {kInvalidFont, "Invalid font file"},
    {kInvalidFontNum, "Invalid font number"},
    {kInvalidVersion, "Invalid driver version"},
}};

}  // namespace

// The text is a string literal: it stays valid and the caller must not free it.
const char* grapherrormsg(int errorcode) {
  for (const Message& m : kMessages) {
    if (m.code == errorcode) return m.text;
  }
  // Reached by positive codes and by the gap -15 to -17, so the result is never null.
  return "Unknown graphics error";
}

}  // namespace bgi
