// kelvane-install: copies the Kelvane program disk to a directory and adds it to
// the PATH of the boot-time batch file.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "install/installer.h"
#include "platform/cli/cli.h"

namespace {

constexpr int kUsageExit = 64;

constexpr std::string_view kHelp =
    "usage: kelvane-install\n"
    "Run from the folder of the Kelvane program disk (the one holding KVMAIN.EXE):\n"
    "copies its files to a directory on a DOS drive (C:\\KELVANEX unless another is\n"
    "typed; drive C: is $HOME/.kelvane/drive_c) and, if asked, adds that directory\n"
    "to the PATH lines of c:\\autoexec.bat. The screens ask for every choice; keys\n"
    "may also come from a pipe. At the end it prints the export PATH= line that\n"
    "puts the installed folder on a shell's PATH.\n"
    "\n"
    "      --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "See kelvane-install(8).\n";

}  // namespace

int main(int argc, char* argv[]) {
  if (cli::Request what = cli::request(argc, argv); what != cli::Request::run)
    return cli::answer(what, install::kProgram, kHelp);
  if (argc > 1) {
    std::fprintf(stderr, "usage: kelvane-install [--help | --version]  (no other arguments)\n");
    return kUsageExit;
  }
  // A limit on the size of files is a full disk, not the end of the program.
  signal(SIGXFSZ, SIG_IGN);
  // Registered before the screen attaches, so that it runs after the terminal is restored.
  std::atexit(install::sayKeptLines);
  install::Installer installer{install::Console{ts::screen()}};
  try {
    return install::runInstaller(installer);
  } catch (const install::DosFailure& failure) {
    if (ts::drawn()) {  // the report goes below the screen
      ts::Screen& s = ts::screen();
      s.window(1, 1, ts::kColumns, ts::kRows);
      s.gotoXY(1, ts::kRows);
      s.present(true);
      std::fputs("\n", stderr);
    }
    std::fprintf(stderr, "%s: DOS error %d: %s\n", install::kProgram.data(), failure.error,
                 failure.what.c_str());
    return failure.error;
  }
}
