// tintwork: rewrites the text form of a metafile for a target application.
#include <string_view>

#include "platform/cli/cli.h"
#include "tintwork/driver.h"

namespace {

// Adjacent literals join into one string, so each row needs its own \n or it runs into the next.
// Hollywood is 13 here as in pass 1, which compares the source number with the text "13".
constexpr std::string_view kHelp =
    "usage: tintwork TARGET\n"
    "Rewrites the text form in tempcgm.txt (in the current directory) for a target\n"
    "application into newcgm.txt; tempcgm.txt is deleted once newcgm.txt is whole.\n"
    "\n"
    "  TARGET  01 QUATTRO PRO     02 Freelance       03 Harvard\n"
    "          04 Applause II     05 WordPerfect     06 PowerPoint\n"
    "          07 35mm Express    08 Lotus 123       09 Ventura\n"
    "          10 COREL DRAW      11 PageMaker       12 Persuasion\n"
    "          13 Hollywood       14 Word for Windows\n"
    "          15 the maker's own format\n"
    "          ZTK[label]        line art (black and white, or coloured at random);\n"
    "                            the label is shown while converting\n"
    "  --help     this text\n"
    "  --version  the version\n"
    "\n"
    "Screens are drawn when standard output is a terminal; keys come from standard\n"
    "input. See tintwork(1).\n";

}  // namespace

int main(int argc, char* argv[]) {
  const cli::Request asked = cli::request(argc, argv);
  // Anything but a plain run ends here, before Run can touch the input or output; the result of
  // answer becomes the exit status.
  if (asked != cli::Request::run) return cli::answer(asked, "tintwork", kHelp);
  // The arguments are passed on whole, with no target picked out here, and the result of Run is
  // the exit status.
  return tw::Run(argc, argv);
}
