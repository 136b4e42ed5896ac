#include "rastel/truemodule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/graphics/modes.h"
#include "platform/image/image.h"
#include "rastel/bgipcx.h"
#include "rastel/console.h"

namespace rastel {

namespace {

/// What the module takes from the program besides output::Replacement (rastel/exports.list
/// shows them): named here, so that the program holds them even where the default drawing
/// calls none (24-bit PCX).
[[gnu::used]] const void* const kForTheModule[] = {
    reinterpret_cast<const void*>(&img::writePcx24), reinterpret_cast<const void*>(&img::writePng),
    reinterpret_cast<const void*>(&bgi::findMode),   reinterpret_cast<const void*>(&get_pcxPath),
    reinterpret_cast<const void*>(&console),         reinterpret_cast<const void*>(&reportFile),
    reinterpret_cast<const void*>(&waitKey),
};

/// The running program's own file, links resolved; empty with errno set when unknown.
std::string ownFile() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    if (static_cast<size_t>(length) < path.size()) {
      path.resize(static_cast<size_t>(length));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

/// Writes the line that says why -T cannot draw.
void refuse(const State& state, const std::string& path, const std::string& reason) {
  std::fflush(stdout);
  std::fflush(state.console);
  std::fprintf(stderr, "%s: -T needs the true renderer %s: %s\n", state.progname.c_str(),
               path.c_str(), reason.c_str());
}

/// dlerror()'s text without the path it often starts with, which the line names already.
std::string loadError(const std::string& path) {
  const char* error = dlerror();
  std::string text = error != nullptr ? error : "cannot be loaded";
  const std::string prefix = path + ": ";
  if (text.compare(0, prefix.size(), prefix) == 0) text.erase(0, prefix.size());
  return text;
}

}  // namespace

std::string trueModulePath(const std::string& program, const std::string& relative) {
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
  const std::string program = ownFile();
  if (program.empty()) {
    refuse(state, "beside /proc/self/exe", std::strerror(errno));
    return nullptr;
  }
  const std::string path = trueModulePath(program, KELVANE_TRUE_MODULE_FROM_BIN);
  // Kept loaded for the rest of the run: the state holds what the module made.
  void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    refuse(state, path, loadError(path));
    return nullptr;
  }
  using Entry = const KelvaneTrueRenderer* (*)();
  auto entry = reinterpret_cast<Entry>(dlsym(module, KELVANE_TRUE_RENDERER_ENTRY));
  if (entry == nullptr) {
    refuse(state, path, loadError(path));
    return nullptr;
  }
  const KelvaneTrueRenderer* renderer = entry();
  if (renderer == nullptr || renderer->version != kKelvaneTrueRendererVersion) {
    refuse(state, path, "a module of another build of rastel");
    return nullptr;
  }
  return renderer;
}

}  // namespace rastel
