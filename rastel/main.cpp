// rastel: draws each binary metafile named on the command line, scaled to fit
// and centred, and saves the drawn window as a PCX file named after it.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/cli/cli.h"
#include "rastel/rastel.h"
#include "rastel/wildcard.h"

namespace {

/// What `rastel --help` prints.
constexpr const char* kHelp =
    "Usage: rastel [-Z driver] [-H height] [-W width] [-B] [-T] [-P] [-N count]\n"
    "              metafile... [target-directory]\n"
    "Draws each binary metafile and saves the picture as NAME.pcx (or NAME.png) in the\n"
    "target directory, or else in the current directory.\n"
    "\n"
    "  -Z n    graphics driver: 1 CGA, 3 EGA, 4 EGA with 64 KB, 9 VGA (the default)\n"
    "  -H n    largest y of the drawing area (0: the whole screen)\n"
    "  -W n    largest x of the drawing area (0: the whole screen)\n"
    "  -B      black and white\n"
    "  -T      true rendering in 24-bit colour, a file for each picture:\n"
    "          NAME.pcx, NAME-2.pcx, NAME-3.pcx, ...\n"
    "  -P      PNG instead of PCX\n"
    "  -N n    with -T, at most n pictures for each metafile (default 1000; 0: no bound)\n"
    "  --help     show this text and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "Each file is written whole or not at all. Exit status 0 when every metafile\n"
    "became its pictures, 1 otherwise. See rastel(1).\n";

}  // namespace

// Answers a request such as --help by itself; otherwise rebuilds the argument list with wildcards
// expanded and returns rastelMain's result as the exit status.
int main(int argc, char* argv[]) {
  if (const cli::Request asked = cli::request(argc, argv); asked != cli::Request::run) {
    return cli::answer(asked, "rastel", kHelp);
  }
  // The program's name is kept apart from the expansion and stays at index 0, with "rastel"
  // standing in when argc is 0.
  std::vector<std::string> arguments{argc > 0 ? argv[0] : "rastel"};
  // The lower bound keeps the range valid for an empty argv: argc 0 gives argv + 0 to argv + 0,
  // nothing, while argc 3 gives the two arguments after the name.
  std::vector<std::string> rest =
      rastel::expandWildcards(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
  // Appended in order, so a target directory named last is still last, where get_targetPath looks
  // for it.
  arguments.insert(arguments.end(), rest.begin(), rest.end());
  return rastel::rastelMain(arguments);
}
