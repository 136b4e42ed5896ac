#include "convert/road.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "convert/child.h"
#include "convert/files.h"
#include "convert/programs.h"
#include "convert/refusal.h"
#include "convert/target.h"
#include "convert/workfolder.h"
#include "mfbuild/command.h"
#include "mflist/command.h"
#include "platform/output/output.h"

namespace road {
namespace {

constexpr std::string_view kName = "kelvane-convert";

/// Exit codes of the road's own (sysexits.h).
constexpr int kRefused = 65;
constexpr int kCannotRead = 66;
constexpr int kNotBuilt = 69;
constexpr int kCannotWrite = 73;

/// tintwork's line for a refused metafile when no screen is drawn: the road says
/// instead which file was refused and why.
constexpr std::string_view kRefusedLine =
    "tintwork: tempcgm.txt is not a clip-art metafile this program can rewrite; copied "
    "unchanged";

/// One line on standard error, the road's name first, written at once.
int say(const std::string& text, int code) {
  const std::string line = std::string(kName) + ": " + text + "\n";
  static_cast<void>(writeAll(STDERR_FILENO, line.data(), line.size()));
  return code;
}

/// The working folder, removed when the conversion ends however it ends.
struct WorkFolder {
  std::string path;
  explicit WorkFolder(std::string p) : path(std::move(p)) { setWorkFolder(path); }
  ~WorkFolder() {
    removeFolder(path.c_str());
    setWorkFolder("");
  }
  WorkFolder(const WorkFolder&) = delete;
  WorkFolder& operator=(const WorkFolder&) = delete;
  std::string operator/(std::string_view name) const { return path + "/" + std::string(name); }
};

/// The message for a program that failed, and the road's exit code.
int failed(const std::string& program, const Ended& ended, const std::string& what) {
  if (!ended.reason.empty()) return say("cannot run " + program + ": " + ended.reason, ended.code);
  return say(what + " (exit " + std::to_string(ended.code) + ")", ended.code);
}

/// Asks tintwork again, for a target whose tag would change the text, without screen or
/// keys: true when that too leaves the listing unchanged, so the text was refused.
bool refusedAgain(const WorkFolder& work, const std::string& tintwork, int listing,
                  std::string_view code) {
  const std::string probe = work / "probe";
  if (mkdir(probe.c_str(), 0700) != 0) return false;
  if (copyFile(listing, probe + "/tempcgm.txt") != 0) return false;
  const Fd null(open("/dev/null", O_RDWR | O_CLOEXEC));
  Step step{tintwork, {std::string(probeTarget(code))}, probe, null.fd, null.fd, null.fd, {}};
  return null.fd >= 0 && run(step).code == 0 && sameBytes(listing, probe + "/newcgm.txt");
}

/// A device or pipe named as the result (also through a link such as /dev/stdout): it is
/// written through, never replaced by a file.
bool writtenThrough(const std::string& out) {
  struct stat st {};
  return stat(out.c_str(), &st) == 0 && !S_ISREG(st.st_mode);
}

/// Writes the file `result` to OUT: a file is replaced whole, a device or pipe written
/// through. Returns `code`, or 73 when OUT cannot be written.
int writeResult(const std::string& result, const std::string& out, int code) {
  // A reader that went away is a failed write, not the end of the road.
  signal(SIGPIPE, SIG_IGN);
  const Fd from(open(result.c_str(), O_RDONLY | O_CLOEXEC));
  if (from.fd < 0) return say("cannot read " + result + ": " + std::strerror(errno), kCannotWrite);
  if (writtenThrough(out)) {
    const Fd to(open(out.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
    const int error = to.fd < 0 ? errno : copyAll(from.fd, to.fd);
    if (error != 0) return say("cannot write " + out + ": " + std::strerror(error), kCannotWrite);
    return code;
  }
  output::Replacement replacement;
  if (!replacement.open(out)) {
    return say("cannot write " + out + ": " + replacement.reason(), kCannotWrite);
  }
  if (const int error = copyAll(from.fd, replacement.fd())) {
    replacement.discard();
    return say("cannot write " + out + ": " + std::strerror(error), kCannotWrite);
  }
  if (!replacement.commit()) {
    return say("cannot write " + out + ": " + replacement.reason(), kCannotWrite);
  }
  return code;
}

/// Builds the metafile from the rewritten text. A file OUT is built straight into its
/// temporary file beside it, renamed over OUT once mfbuild has succeeded; a device or
/// pipe gets the metafile only once it is whole.
int build(const WorkFolder& work, const std::string& builder, const std::string& in,
          const std::string& out) {
  const std::string text = work / "newcgm.txt";
  if (writtenThrough(out)) {
    const Ended built = runHere(mfbuild::command, builder, {work / "out.cgm", text});
    if (built.code != 0) return failed(builder, built, "mfbuild failed on " + in);
    return writeResult(work / "out.cgm", out, 0);
  }
  output::Replacement replacement;
  if (!replacement.open(out)) {
    return say("cannot write " + out + ": " + replacement.reason(), kCannotWrite);
  }
  guardProgramFirst();
  const Ended built = runHere(mfbuild::command, builder, {replacement.path(), text});
  if (built.code != 0) return failed(builder, built, "mfbuild failed on " + in);
  if (!replacement.commit()) {
    return say("cannot write " + out + ": " + replacement.reason(), kCannotWrite);
  }
  return 0;
}

}  // namespace

int convert(const Request& request) {
  const std::string& in = request.in;
  const std::string& out = request.out;
  std::string programs[3];
  const char* names[3] = {"mflist", "tintwork", "mfbuild"};
  const std::string folder = programFolder();
  for (int i = 0; i < 3; ++i) {
    programs[i] = findProgram(folder, names[i]);
    if (programs[i].empty()) {
      return say(std::string(names[i]) + " is not built (run scripts/demo or cmake --build build)",
                 kNotBuilt);
    }
  }
  const std::string &lister = programs[0], &tintwork = programs[1], &builder = programs[2];
  struct stat st {};
  if (stat(out.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    return say(out + " is a directory", kCannotWrite);
  }

  guardRoad();
  std::string made = makeWorkFolder();
  if (made.empty()) {
    return say(std::string("cannot make a working folder: ") + std::strerror(errno), kCannotWrite);
  }
  const WorkFolder work(std::move(made));

  // A pipe or a device is read once: its bytes are kept for the refused case.
  std::string source = in;
  if (stat(in.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode)) {
    source = work / "in.cgm";
    const Fd kept(open(source.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (kept.fd < 0 || run({"cat", {"--", in}, {}, -1, kept.fd, -1, {}}).code != 0) {
      return say("cannot read " + in, kCannotRead);
    }
  }

  const Ended listed = runHere(mflist::command, lister, {source, work / "tempcgm.txt"});
  if (listed.code != 0) return failed(lister, listed, "mflist failed on " + in);
  // tintwork deletes its input at the end: the listing is kept open for the comparison.
  const Fd listing(open((work / "tempcgm.txt").c_str(), O_RDONLY | O_CLOEXEC));
  if (listing.fd < 0) {
    return say("cannot read the listing of " + in + ": " + std::strerror(errno), kCannotWrite);
  }
  const Ended rewritten = run({tintwork, {request.target}, work.path, -1, -1, -1, kRefusedLine});
  if (rewritten.code != 0) {
    return failed(tintwork, rewritten, "tintwork " + request.target + " failed on " + in);
  }

  const std::string_view code = formatCode(request.target);
  if (sameBytes(listing.fd, work / "newcgm.txt")) {
    const Description description = readDescription(work / "newcgm.txt", code);
    if (!description.tagged || refusedAgain(work, tintwork, listing.fd, code)) {
      say(in + " refused by tintwork: " + refusalReason(description) + "; " + out +
              " is an unchanged copy",
          kRefused);
      return writeResult(source, out, kRefused);
    }
  }
  return build(work, builder, in, out);
}

}  // namespace road
