// Copying the program disk's files to the target directory.
#include <string>

#include "install/installer.h"
#include "platform/dosdrive/dosdrive.h"

namespace install {
namespace {

constexpr size_t kBlockSize = 2048;

// Whole percent of `done` out of `total`; an empty file is complete at once.
long progress(long long done, long long total) {
  if (total <= 0) return 100;
  return static_cast<long>(done * 100 / total);
}

}  // namespace

bool copyAllFiles(Installer& in) {
  dos::FileSearch search;
  for (int error = search.first("*.*"); error != dos::kNoMoreFiles; error = search.next()) {
    check(error, "cannot search", "*.*");
    const std::string name = search.found().name;
    if (!copyFile(in, name, in.targetDir + "\\" + name)) return false;
  }
  in.console.screen.gotoXY(1, 6);
  return true;
}

bool copyFile(Installer& in, const std::string& source, const std::string& destination) {
  // Creating a file over itself would empty it: a target directory that is the
  // program disk keeps its files as they are.
  if (dos::sameFile(source, destination)) return true;
  dos::File from, to;
  check(from.open(source), "cannot open", source);
  check(to.create(destination), "cannot create", destination);
  dos::FileTime time{};
  off_t size = 0;
  check(from.time(time), "cannot read the time of", source);
  check(from.size(size), "cannot read the size of", source);

  ts::Screen& s = in.console.screen;
  showStatus(in, 2);
  s.gotoXY(4, 2);
  s.write("Copying " + source + " to " + destination + " ..." + std::string(28, ' '));
  s.gotoXY(4, 2);

  char block[kBlockSize];
  long long copied = 0;
  for (;;) {
    size_t got = 0, put = 0;
    check(from.read(block, sizeof block, got), "cannot read", source);
    check(to.write(block, got, put), "cannot write", destination);
    if (put < got) {
      showTransferError(in);
      return false;
    }
    copied += static_cast<long long>(put);
    s.gotoXY(24, 4);
    s.writeNumber(progress(copied, size), 3);
    s.write("% complete");
    s.gotoXY(4, 2);
    if (got == 0) break;
  }
  check(from.close(), "cannot close", source);
  check(to.setTime(time), "cannot set the time of", destination);
  check(to.close(), "cannot close", destination);
  return true;
}

}  // namespace install
