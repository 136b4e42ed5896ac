// install: copies the Kelvane program disk to a directory and adds it to the
// PATH of the boot-time batch file.
#include <cstdio>
#include <cstdlib>

#include "install/installer.h"

int main() {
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
    std::fprintf(stderr, "install: DOS error %d: %s\n", failure.error, failure.what.c_str());
    return failure.error;
  }
}
