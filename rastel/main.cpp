// rastel: draws each binary metafile named on the command line, scaled to fit
// and centred, and saves the drawn window as a PCX file named after it.
#include <algorithm>
#include <string>
#include <vector>

#include "rastel/rastel.h"
#include "rastel/wildcard.h"

int main(int argc, char* argv[]) {
  std::vector<std::string> arguments{argc > 0 ? argv[0] : "rastel"};
  std::vector<std::string> rest =
      rastel::expandWildcards(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  arguments.insert(arguments.end(), rest.begin(), rest.end());
  return rastel::rastelMain(arguments);
}
