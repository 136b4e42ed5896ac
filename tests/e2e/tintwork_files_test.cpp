// tintwork end to end on odd working files: interruptions, a newcgm.txt that is
// no regular file, Ctrl-Z bytes, refusals reported on standard error.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/metafile.h"
#include "support/watch.h"
#include "tintwork_support.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using twe2e::Entries;
using twe2e::Folder;
using twe2e::kClipArt;
using twe2e::TextForm;

// ---- interruptions ----

/// A text form of about 120,000 lines (2 MB): each pass writes it in several
/// buffers, so that a run can be held at the start of either pass and inside it.
const std::string& LargeInput() {
  static const std::string input = [] {
    auto text = TextForm(kClipArt);
    std::vector<std::string> lines(text.begin(), text.begin() + 19);
    for (int i = 0; i < 20000; ++i) {
      lines.insert(lines.end(),
                   {".code 523\t\t\t# Fill Colour", "      6\t", ".code 407\t\t\t# Polygon",
                    "      0\t      0", "    100\t     50", ".obox"});
    }
    lines.insert(lines.end(), text.begin() + 19, text.end());
    return kt::crlf(lines);
  }();
  return input;
}

/// What an uninterrupted run makes of LargeInput.
const std::string& LargeResult() {
  static const std::string result = [] {
    Folder reference;
    kt::writeFile(reference.temp(), LargeInput());
    EXPECT_EQ(reference.run("04").exitCode, 0);
    return kt::readFile(reference.result());
  }();
  return result;
}

/// A tintwork run in the background, its standard streams on /dev/null; killed
/// and reaped at the end of the scope unless waited for.
struct Background {
  pid_t pid = -1;
  Background(const Folder& f, const char* target) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addchdir_np(&actions, f.dir.path().c_str());
    const std::string program = kt::bin("tintwork");
    std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(target),
                               nullptr};
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Background() {
    if (pid <= 0) return;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;
  /// Waits for the end; 128 + the signal when a signal ended it.
  int wait() {
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    pid = -1;
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
  }
};

/// Where a run is, seen from its descriptors while it is stopped.
struct Progress {
  int pass = 0;    // 1 or 2; 0 before pass 1, 3 once both are over
  long done = -1;  // how far the pass has come: bytes read (pass 1), written (pass 2)
};

/// The offset of an open descriptor of the process, from /proc; -1 when unknown.
long OffsetOf(pid_t pid, const std::string& fd) {
  std::ifstream info("/proc/" + std::to_string(pid) + "/fdinfo/" + fd);
  std::string key;
  long offset = -1;
  while (info >> key && key != "pos:") {
  }
  info >> offset;
  return offset;
}

/// In pass 1 the program reads tempcgm.txt into its intermediate file (a
/// descriptor without a name; the lines it copies unchanged stay where they
/// are, to be read again) and has newcgm.txt closed; in pass 2 it reads the
/// intermediate file and writes newcgm.txt; before pass 1 only tempcgm.txt and
/// newcgm.txt are open.
Progress ProgressOf(pid_t pid) {
  const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
  bool input = false;
  long read = -1, intermediate = -1, output = -1;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(fds, error)) {
    const std::string target = fs::read_symlink(entry.path(), error).string();
    struct stat info;
    if (stat(entry.path().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
    if (target.ends_with("/tempcgm.txt")) {
      input = true;
      read = OffsetOf(pid, entry.path().filename().string());
    } else if (target.ends_with("/newcgm.txt")) {
      output = info.st_size;
    } else if (target.find("(deleted)") != std::string::npos) {
      intermediate = info.st_size;
    }
  }
  if (intermediate >= 0) return output >= 0 ? Progress{2, output} : Progress{1, read};
  return {input ? 0 : 3, -1};
}

struct Interruption {
  const char* name;
  int signal;
  int pass;   // stop in this pass
  long past;  // once it has come further than these bytes (Progress::done)
};

class Interrupted : public ::testing::TestWithParam<Interruption> {};

// However the run is stopped, tempcgm.txt is as it was and nothing but a
// newcgm.txt is left beside it; a second run gives the uninterrupted result.
TEST_P(Interrupted, KeepsTheInputWhole) {
  const Interruption& c = GetParam();
  const std::string& input = LargeInput();
  const std::string& expected = LargeResult();
  const auto where = [&c](pid_t pid) {
    const Progress p = ProgressOf(pid);
    if (p.pass < c.pass || (p.pass == c.pass && p.done <= c.past)) return kt::Point::before;
    return p.pass == c.pass ? kt::Point::reached : kt::Point::past;
  };

  // The run is held where the case says, and the signal comes there. A run that
  // got past that point before it was held (the test had no processor) is made
  // again from the start.
  Folder f;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::optional<Background> run;
  bool held = false;
  for (int attempt = 0; attempt < 20 && !held; ++attempt) {
    run.reset();
    fs::remove(f.result());
    kt::writeFile(f.temp(), input);
    kt::FolderWatch watch(f.dir.path(), true);
    run.emplace(f, "04");
    watch.follow(run->pid);
    held = kt::holdAt(
        watch, run->pid, [&] { return where(run->pid); }, deadline);
  }
  ASSERT_TRUE(held) << "the run was never held in that pass";
  kill(run->pid, c.signal);
  kt::release(run->pid);
  const int code = run->wait();
  if (c.signal == SIGINT) {
    // Ctrl-C does not stop the run: it ends as if nothing had happened.
    EXPECT_EQ(code, 0);
    EXPECT_EQ(kt::readFile(f.result()), expected);
    EXPECT_EQ(Entries(f), std::vector<std::string>{"newcgm.txt"});
    return;
  }
  EXPECT_EQ(code, 128 + c.signal);
  EXPECT_EQ(kt::readFile(f.temp()), input);
  const std::vector<std::string> left = Entries(f);
  EXPECT_TRUE(left == (std::vector<std::string>{"newcgm.txt", "tempcgm.txt"}) ||
              left == std::vector<std::string>{"tempcgm.txt"});
  ASSERT_EQ(f.run("04").exitCode, 0);
  EXPECT_EQ(kt::readFile(f.result()), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Interrupted,
                         ::testing::Values(Interruption{"TermAtPass1Start", SIGTERM, 1, 0},
                                           Interruption{"KillInPass1", SIGKILL, 1, 1 << 18},
                                           Interruption{"HupInPass1", SIGHUP, 1, 1 << 19},
                                           Interruption{"KillAtPass2Start", SIGKILL, 2, 0},
                                           Interruption{"TermInPass2", SIGTERM, 2, 1 << 18},
                                           Interruption{"HupInPass2", SIGHUP, 2, 1 << 19},
                                           Interruption{"IntInPass2", SIGINT, 2, 1 << 18}),
                         [](const auto& p) { return std::string(p.param.name); });

// ---- newcgm.txt that is no regular file ----

struct OddOutput {
  const char* name;
  void (*make)(const std::string& path);
};

class OddOutputFile : public ::testing::TestWithParam<OddOutput> {};

// Refused before anything is read or written, at once, both files untouched.
TEST_P(OddOutputFile, IsRefused) {
  Folder f;
  f.write(TextForm(kClipArt));
  const std::string before = kt::readFile(f.temp());
  GetParam().make(f.result());
  const auto kind = fs::symlink_status(f.result()).type();
  std::vector<std::string> argv = {kt::bin("tintwork"), "04"};
  kt::RunOptions options;
  options.cwd = f.dir.path();
  options.timeoutSeconds = 10;
  const kt::RunResult r = kt::run(argv, options);
  EXPECT_EQ(r.exitCode, 5) << r.err;
  EXPECT_EQ(r.err.rfind("Runtime error 5 at creating newcgm.txt", 0), 0u) << r.err;
  EXPECT_EQ(kt::readFile(f.temp()), before);
  EXPECT_EQ(fs::symlink_status(f.result()).type(), kind);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OddOutputFile,
    ::testing::Values(
        OddOutput{"Fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0666), 0); }},
        OddOutput{"LinkToStdout",
                  [](const std::string& p) { fs::create_symlink("/dev/stdout", p); }},
        OddOutput{"LinkToNull", [](const std::string& p) { fs::create_symlink("/dev/null", p); }},
        OddOutput{"LinkToADevice",
                  [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        OddOutput{"Folder", [](const std::string& p) { fs::create_directory(p); }}),
    [](const auto& p) { return std::string(p.param.name); });

// A FIFO that someone reads is refused too: nothing is written into it.
TEST(OddOutputFile, FifoWithAReaderGetsNothing) {
  Folder f;
  f.write(TextForm(kClipArt));
  ASSERT_EQ(mkfifo(f.result().c_str(), 0666), 0);
  const int reader = open(f.result().c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  kt::RunOptions options;
  options.cwd = f.dir.path();
  options.timeoutSeconds = 10;
  EXPECT_EQ(kt::run({kt::bin("tintwork"), "04"}, options).exitCode, 5);
  char byte;
  EXPECT_EQ(read(reader, &byte, 1), 0);  // no writer left, nothing written
  close(reader);
}

// A newcgm.txt left by an earlier run, empty or longer than the new text, ends up
// holding the new text alone, as in a folder without one.
TEST(LeftBehind, NewcgmTxtHoldsOnlyTheNewText) {
  Folder clean;
  clean.write(TextForm(kClipArt));
  ASSERT_EQ(clean.run("04").exitCode, 0);
  const std::string expected = kt::readFile(clean.result());
  for (const std::string& earlier : {std::string(), std::string(expected.size() * 3, 'x')}) {
    Folder f;
    f.write(TextForm(kClipArt));
    kt::writeFile(f.result(), earlier);
    const kt::RunResult r = f.run("04");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(kt::readFile(f.result()), expected) << "earlier size " << earlier.size();
  }
}

// ---- Ctrl-Z and refusals ----

// A string holding byte 1A goes through the lister, tintwork and the builder.
TEST(CtrlZ, InsideAStringSurvivesTheRoad) {
  Folder f;
  const std::string name =
      "Pic\x1A"
      "1";
  const std::string metafile = kt::str(1, "CTRLZ") + kt::str(102, kClipArt) + kt::str(3, name) +
                               kt::header(4, 0) + kt::words(407, {0, 0, 100, 0, 100, 50}) +
                               kt::header(5, 0) + kt::header(2, 0);
  kt::writeFile(f.dir / "in.cgm", metafile);
  ASSERT_EQ(kt::run({kt::bin("mflist"), f.dir / "in.cgm", f.temp()}).exitCode, 0);
  const kt::RunResult r = f.run("04");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(kt::run({kt::bin("mfbuild"), f.dir / "out.cgm", f.result()}).exitCode, 0);
  EXPECT_NE(kt::readFile(f.dir / "out.cgm").find(kt::str(3, name)), std::string::npos);
  EXPECT_NE(kt::readFile(f.dir / "out.cgm").find(kt::header(407, 12)), std::string::npos);
}

// Only the last byte of the input is the end mark: of two Ctrl-Z at the end
// (line ends may follow) the first is a character of the last line, through
// both passes and through line art.
TEST(CtrlZ, TheFirstOfTwoAtTheEndStays) {
  for (const char* ending : {"", "\r\n"}) {
    for (const char* target : {"04", "15", "ZTK"}) {
      SCOPED_TRACE(std::string(target) + (*ending == 0 ? "" : " with a line end"));
      Folder f;
      const auto text = TextForm(kClipArt);
      std::string bytes = kt::crlf(text);
      bytes.resize(bytes.size() - 2);  // the last line end
      kt::writeFile(f.temp(), bytes + "\x1a\x1a" + ending);
      ASSERT_EQ(f.run(target).exitCode, 0);
      const auto out = f.resultLines();
      ASSERT_FALSE(out.empty());
      EXPECT_EQ(out.back(), text.back() + '\x1a');
    }
  }
}

/// One conversion through the lister, tintwork and the builder: in.cgm of the
/// folder becomes out.cgm.
void Road(const Folder& f, const char* target) {
  ASSERT_EQ(kt::run({kt::bin("mflist"), f.dir / "in.cgm", f.temp()}).exitCode, 0);
  const kt::RunResult r = f.run(target);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  ASSERT_EQ(kt::run({kt::bin("mfbuild"), f.dir / "out.cgm", f.result()}).exitCode, 0);
}

// A picture name holding a trigger text keeps its name, there and back.
TEST(TriggerText, InAPictureNameSurvivesTheRoad) {
  Folder f;
  const std::string name = "Pic .code 523";
  kt::writeFile(f.dir / "in.cgm", kt::str(1, "TRIGGER") + kt::str(102, kClipArt) +
                                      kt::str(3, name) + kt::header(4, 0) +
                                      kt::words(407, {0, 0, 100, 0, 100, 50}) + kt::header(5, 0) +
                                      kt::header(2, 0));
  for (const char* target : {"04", "15"}) {
    SCOPED_TRACE(target);
    Road(f, target);
    const std::string built = kt::readFile(f.dir / "out.cgm");
    EXPECT_NE(built.find(kt::str(3, name)), std::string::npos);
    std::filesystem::rename(f.dir / "out.cgm", f.dir / "in.cgm");
  }
}

constexpr const char* kRefusedLine =
    "tintwork: tempcgm.txt is not a clip-art metafile this program can rewrite; copied "
    "unchanged\n";

// Refused texts and an empty one are copied and say so when nothing is drawn.
TEST(Refusal, IsReportedOnStandardError) {
  for (const std::string& text :
       {kt::crlf(TextForm("Some other picture")), kt::crlf({".code   1", ".code   2"}),
        kt::crlf(TextForm("Art TINTWORK/115")), std::string()}) {
    Folder f;
    kt::writeFile(f.temp(), text);
    const kt::RunResult r = f.run("04");
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, kRefusedLine);
    EXPECT_EQ(kt::readFile(f.result()), text);
  }
}

}  // namespace
