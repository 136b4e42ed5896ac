/*
 * Sorts a command line into a request, prints the help or version text, and finds the running
 * executable through Linux's /proc.
 */
#include "platform/cli/cli.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace cli {

Request request(int argc, char* const argv[]) {
  if (argc != 2) return Request::run;
  const std::string_view arg = argv[1];
  if (arg == "--help") return Request::help;
  if (arg == "--version") return Request::version;
  return Request::run;
}

int answer(Request what, std::string_view program, std::string_view help) {
  std::string text;
  if (what == Request::version) {
    text.append(program).append(" (Kelvane) ").append(kVersion).append("\n");
  } else {
    text.append(help);
  }
  // fwrite may only fill stdio's buffer, so a write error can first show at the flush.
  const bool written =
      std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0;
  if (written) return 0;
  const int error = errno;
  std::fprintf(stderr, "%.*s: standard output: %s\n", static_cast<int>(program.size()),
               program.data(), std::strerror(error != 0 ? error : EIO));
  return 1;
}

std::string ownFile() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    // readlink cuts a long path without an error, so a full buffer may hold only part: 256 bytes
    // of 256 doubles the size to 512 and reads again.
    if (static_cast<size_t>(length) < path.size()) {
      path.resize(static_cast<size_t>(length));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

}  // namespace cli
