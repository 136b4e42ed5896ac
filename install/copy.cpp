// Copying the program disk's files to the target directory.
#include <string>
#include <unordered_map>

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

// Ends a copy that failed once the destination was made: the partial file goes
// (the temporary file, or what was written directly to a device), the
// transfer-error screen is shown, and the error becomes the exit code.
bool transferFailed(Installer& in, dos::File& to, const std::string& written,
                    const std::string& destination, int error, std::string_view what) {
  if (to.isOpen())
    to.discard(written);
  else if (written != destination)
    dos::deleteFile(written);
  in.failure = error;
  in.failureWhat = std::string(what) + " " + destination;
  showTransferError(in);
  return false;
}

}  // namespace

bool copyAllFiles(Installer& in) {
  // Each folder is read once: the program disk by the search, the target into a
  // table that gives each copy's name there without regard to case.
  dos::Folder target;
  check(target.read(in.targetDir), "cannot read directory", in.targetDir);
  dos::FileSearch search;
  std::unordered_map<std::string, std::string> copied;  // upper-case name: the name copied
  for (int error = search.first(in.programDisk + "/*.*"); error != dos::kNoMoreFiles;
       error = search.next()) {
    check(error, "cannot search", in.programDisk);
    const std::string name = search.found().name;
    auto [same, added] = copied.emplace(upper(name), name);
    if (!added) {
      // On DOS both names are one file: the second would overwrite the first.
      const std::string& first = same->second;
      in.notCopied.push_back(name);
      in.console.say(Line::kProblem,
                     name + " not copied: its name differs only in case from " + first);
      if (!in.failure) {
        in.failure = dos::kFileExists;
        in.failureWhat = "names differ only in case: " + first + ", " + name;
      }
      continue;
    }
    if (!copyFile(in, name, in.targetDir + "\\" + name, target.entry(name))) return false;
    target.add(name);
  }
  check(dos::commitDisk(target.where()), "cannot write", in.targetDir);
  in.console.screen.gotoXY(1, 6);
  return true;
}

bool copyFile(Installer& in, const std::string& source, const std::string& destination) {
  return copyFile(in, source, destination, dos::resolve(destination));
}

bool copyFile(Installer& in, const std::string& source, const std::string& destination,
              dos::Resolved where) {
  const dos::Resolved sourcePath{in.programDisk + "/" + source, 0};
  // Creating a file over itself would empty it: a target directory that is the
  // program disk keeps its files as they are.
  if (dos::sameFile(sourcePath, where)) return true;
  dos::File from, to;
  check(from.open(sourcePath.host), "cannot open", source);
  dos::FileTime time{};
  off_t size = 0;
  mode_t mode = 0;
  check(from.time(time), "cannot read the time of", source);
  check(from.size(size), "cannot read the size of", source);
  check(from.mode(mode), "cannot read the attributes of", source);
  // An earlier copy, read-only or not, is replaced only by a whole one: the copy
  // is made beside it and renamed over it. A link is written through, and stays.
  // A device is written directly.
  const bool direct = dos::isDevice(where);
  std::string written = destination;
  if (direct) {
    check(to.create(destination), "cannot create", destination);
  } else {
    check(dos::followLinks(where), "cannot create", destination);
    check(to.createTemporary(where, written), "cannot create", destination);
  }

  ts::Screen& s = in.console.screen;
  showStatus(in, 2);
  s.gotoXY(4, 2);
  s.write("Copying " + source + " to " + destination + " ..." + std::string(28, ' '));
  s.gotoXY(4, 2);

  char block[kBlockSize];
  long long copied = 0;
  auto failed = [&](int error, std::string_view what) {
    return transferFailed(in, to, written, destination, error, what);
  };
  for (;;) {
    size_t got = 0, put = 0;
    if (int error = from.read(block, sizeof block, got))
      return failed(error, "cannot read " + source + " for");
    if (int error = to.write(block, got, put)) return failed(error, "cannot write");
    if (put < got) return failed(dos::kWriteFault, "disk full writing");
    copied += static_cast<long long>(put);
    s.gotoXY(24, 4);
    s.writeNumber(progress(copied, size), 3);
    s.write("% complete");
    s.gotoXY(4, 2);
    if (got == 0) break;
  }
  from.close();
  if (int error = to.setTime(time)) return failed(error, "cannot set the time of");
  if (int error = to.setMode(mode)) return failed(error, "cannot set the attributes of");
  if (direct) {
    if (int error = to.close()) return failed(error, "cannot write");
    return true;
  }
  // Committed to the disk all at once, after the last copy (commitDisk).
  if (int error = to.close()) return failed(error, "cannot write");
  if (int error = dos::replaceFile(written, where, false)) return failed(error, "cannot replace");
  return true;
}

}  // namespace install
