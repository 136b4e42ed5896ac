// The installer's batch-file rewriting over an arbitrary AUTOEXEC.BAT: the
// first line of the input is the target directory, the rest the batch file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "install/installer.h"

namespace {

// The private HOME of this process; a plain array, so that it outlives the
// exit handler that removes it.
char home[4096];

void removeHome() {
  std::error_code ec;
  std::filesystem::remove_all(home, ec);
}

std::string drive() {
  if (home[0] == '\0') {
    std::string dir = std::filesystem::temp_directory_path() / "kelvane-fuzz-install-XXXXXX";
    if (dir.size() >= sizeof home || mkdtemp(dir.data()) == nullptr) std::abort();
    dir.copy(home, dir.size());
    std::atexit(removeHome);
    setenv("HOME", home, 1);
    std::filesystem::create_directories(dir + "/.kelvane/drive_c");
  }
  return std::string(home) + "/.kelvane/drive_c";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  size_t lf = text.find('\n');
  std::string target = text.substr(0, lf == std::string::npos ? text.size() : lf);
  if (target.size() > install::kTargetLength) target.resize(install::kTargetLength);
  {
    std::ofstream batch(drive() + "/autoexec.bat", std::ios::binary | std::ios::trunc);
    if (lf != std::string::npos) batch << text.substr(lf + 1);
  }
  ts::Screen screen;
  install::Installer in{install::Console{screen}, target, false};
  try {
    install::backupAutoexec(in);
    install::addToPath(in);
  } catch (const install::DosFailure&) {
  }
  return 0;
}
