// Text forms of palette colours.
#include "tintwork/palettes.h"

#include "formats/textwrite.h"

namespace tw::rules {

std::string ColourKey(const Rgb& colour) {
  // No separator goes between the values because ColourNumber strips blanks and tabs from the data
  // line before comparing; 0, 128, 255 gives "0128255".
  return std::to_string(colour.red) + std::to_string(colour.green) + std::to_string(colour.blue);
}

std::string ColourLine(const Rgb& colour) {
  std::string line;
  cgm::appendValue(line, colour.red);
  cgm::appendValue(line, colour.green);
  cgm::appendValue(line, colour.blue);
  return line;
}

}  // namespace tw::rules
