// kelvane-convert: converts a clip-art metafile for a target application in one step.
#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "convert/files.h"
#include "convert/road.h"
#include "convert/target.h"
#include "platform/cli/cli.h"

namespace {

constexpr std::string_view kUsage = "usage: kelvane-convert IN.cgm TARGET OUT.cgm\n";

constexpr std::string_view kHelp =
    "usage: kelvane-convert IN.cgm TARGET OUT.cgm\n"
    "  converts the clip-art metafile IN.cgm for a target application into OUT.cgm:\n"
    "  mflist, tintwork TARGET and mfbuild run in a private working folder\n"
    "  TARGET  01 to 15  the target application\n"
    "          ZTK[label] line art; the label is shown while converting\n"
    "  exit 0: converted; 65: refused by tintwork, OUT.cgm is a copy of IN.cgm\n";

/// A standard descriptor the road was started without is opened on /dev/null, so that
/// no file the road opens takes its place; a closed standard input is so the end of input.
void reserveStandardDescriptors() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (fcntl(fd, F_GETFD) >= 0) continue;
    const int opened = open("/dev/null", fd == STDIN_FILENO ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      dup2(opened, fd);
      close(opened);
    }
  }
}

int say(const std::string& line, int code) {
  static_cast<void>(road::writeAll(STDERR_FILENO, line.data(), line.size()));
  return code;
}

}  // namespace

int main(int argc, char* argv[]) {
  const cli::Request asked = cli::request(argc, argv);
  if (asked != cli::Request::run) return cli::answer(asked, "kelvane-convert", kHelp);
  reserveStandardDescriptors();
  if (argc != 4) return say(std::string(kUsage), 64);
  // The target is checked before anything runs; exit code 1 as tintwork gives it.
  if (!road::isTarget(argv[2])) {
    return say("kelvane-convert: \"" + std::string(argv[2]) +
                   "\" is not a target tintwork knows (01 to 15, or ZTK[label] for line art)\n",
               1);
  }
  return road::convert({argv[1], argv[2], argv[3]});
}
