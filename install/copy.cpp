// Copying the program disk's files to the target directory.
#include <algorithm>
#include <string>
#include <vector>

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

std::string upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Ends a copy that failed once the destination was made: the partial file goes,
// the transfer-error screen is shown, and the error becomes the exit code.
bool transferFailed(Installer& in, dos::File& to, const std::string& destination, int error,
                    std::string_view what) {
  if (to.isOpen())
    to.discard(destination);
  else
    dos::deleteFile(destination);
  in.failure = error;
  in.failureWhat = std::string(what) + " " + destination;
  showTransferError(in);
  return false;
}

}  // namespace

bool copyAllFiles(Installer& in) {
  dos::FileSearch search;
  std::vector<std::string> copied;  // names in upper case, as DOS sees them
  std::vector<std::string> originals;
  for (int error = search.first(in.programDisk + "/*.*"); error != dos::kNoMoreFiles;
       error = search.next()) {
    check(error, "cannot search", in.programDisk);
    const std::string name = search.found().name;
    auto same = std::find(copied.begin(), copied.end(), upper(name));
    if (same != copied.end()) {
      // On DOS both names are one file: the second would overwrite the first.
      const std::string& first = originals[static_cast<size_t>(same - copied.begin())];
      in.notCopied.push_back(name);
      in.console.say(Line::kProblem,
                     name + " not copied: its name differs only in case from " + first);
      if (!in.failure) {
        in.failure = dos::kFileExists;
        in.failureWhat = "names differ only in case: " + first + ", " + name;
      }
      continue;
    }
    copied.push_back(upper(name));
    originals.push_back(name);
    if (!copyFile(in, name, in.targetDir + "\\" + name)) return false;
  }
  in.console.screen.gotoXY(1, 6);
  return true;
}

bool copyFile(Installer& in, const std::string& source, const std::string& destination) {
  const std::string sourcePath = in.programDisk + "/" + source;
  // Creating a file over itself would empty it: a target directory that is the
  // program disk keeps its files as they are.
  if (dos::sameFile(sourcePath, destination)) return true;
  dos::File from, to;
  check(from.open(sourcePath), "cannot open", source);
  dos::FileTime time{};
  off_t size = 0;
  mode_t mode = 0;
  check(from.time(time), "cannot read the time of", source);
  check(from.size(size), "cannot read the size of", source);
  check(from.mode(mode), "cannot read the attributes of", source);
  check(to.create(destination), "cannot create", destination);

  ts::Screen& s = in.console.screen;
  showStatus(in, 2);
  s.gotoXY(4, 2);
  s.write("Copying " + source + " to " + destination + " ..." + std::string(28, ' '));
  s.gotoXY(4, 2);

  char block[kBlockSize];
  long long copied = 0;
  for (;;) {
    size_t got = 0, put = 0;
    if (int error = from.read(block, sizeof block, got))
      return transferFailed(in, to, destination, error, "cannot read " + source + " for");
    if (int error = to.write(block, got, put))
      return transferFailed(in, to, destination, error, "cannot write");
    if (put < got)
      return transferFailed(in, to, destination, dos::kWriteFault, "disk full writing");
    copied += static_cast<long long>(put);
    s.gotoXY(24, 4);
    s.writeNumber(progress(copied, size), 3);
    s.write("% complete");
    s.gotoXY(4, 2);
    if (got == 0) break;
  }
  from.close();
  if (int error = to.setTime(time))
    return transferFailed(in, to, destination, error, "cannot set the time of");
  if (int error = to.setMode(mode))
    return transferFailed(in, to, destination, error, "cannot set the attributes of");
  if (int error = to.close()) return transferFailed(in, to, destination, error, "cannot write");
  return true;
}

}  // namespace install
