#include "rastel/modules.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/cli/cli.h"
#include "platform/graphics/modes.h"
#include "rastel/bgipcx.h"
#include "rastel/console.h"

namespace rastel {

namespace {

/// What the true renderer takes from the program besides output::Replacement and FileSet
/// (rastel/exports.list shows them all): named here, so that the program holds them even
/// where the default drawing calls none (24-bit PCX).
[[gnu::used]] const void* const kForTheRenderer[] = {
    reinterpret_cast<const void*>(&img::writePcx24), reinterpret_cast<const void*>(&bgi::findMode),
    reinterpret_cast<const void*>(&get_pcxPath),     reinterpret_cast<const void*>(&console),
    reinterpret_cast<const void*>(&reportFile),      reinterpret_cast<const void*>(&waitKey),
};

/// dlerror()'s text without the path it often starts with, which the line names already.
std::string loadError(const std::string& path) {
  const char* error = dlerror();
  std::string text = error != nullptr ? error : "cannot be loaded";
  const std::string prefix = path + ": ";
  if (text.compare(0, prefix.size(), prefix) == 0) text.erase(0, prefix.size());
  return text;
}

/// Loads the module `file` of the module folder and returns what its entry `entry` gives,
/// or null after the line "PROGNAME: NEED PATH: REASON". Kept loaded for the rest of the
/// run: the state holds what the module made.
template <typename Table>
const Table* load(const State& state, const char* file, const char* entry, const char* need) {
  std::string path = cli::ownFile();
  std::string reason;
  const Table* table = nullptr;
  if (path.empty()) {
    reason = std::strerror(errno);
    path = std::string("/proc/self/exe's folder/") + KELVANE_MODULE_DIR + "/" + file;
  } else {
    path = modulePath(path, std::string(KELVANE_MODULE_DIR) + "/" + file);
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    using Entry = const Table* (*)();
    Entry found = module != nullptr ? reinterpret_cast<Entry>(dlsym(module, entry)) : nullptr;
    if (found == nullptr) {
      reason = loadError(path);
    } else if (table = found(); table == nullptr || table->version != kKelvaneModuleVersion) {
      table = nullptr;
      reason = "a module of another build of rastel";
    }
  }
  if (table == nullptr) {
    std::fflush(stdout);
    std::fflush(state.console);
    std::fprintf(stderr, "%s: %s %s: %s\n", state.progname.c_str(), need, path.c_str(),
                 reason.c_str());
  }
  return table;
}

}  // namespace

std::string modulePath(const std::string& program, const std::string& relative) {
  // The program's own file has no links nor dots in its path: each leading ".." is the
  // folder above.
  std::string folder = program.substr(0, program.rfind('/') + 1);
  std::string rest = relative;
  while (rest.compare(0, 3, "../") == 0 && folder.size() > 1) {
    folder.erase(folder.rfind('/', folder.size() - 2) + 1);
    rest.erase(0, 3);
  }
  return folder + rest;
}

const KelvaneTrueRenderer* loadTrueRenderer(const State& state) {
  return load<KelvaneTrueRenderer>(state, "rastel-true.so", "kelvane_rastel_true",
                                   "-T needs the true renderer");
}

const KelvanePngWriter* loadPngWriter(const State& state) {
  return load<KelvanePngWriter>(state, "rastel-png.so", "kelvane_rastel_png",
                                "-P needs the PNG writer");
}

}  // namespace rastel
