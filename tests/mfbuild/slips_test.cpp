// Slips of a user and failures of the disk: mflist and mfbuild open and check
// their input before they create anything, and replace a named output only by
// a whole result, so nothing that was there is lost or cut.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "mfbuild/textcheck.h"
#include "support/files.h"
#include "support/metafile.h"
#include "support/run.h"
#include "support/spawn.h"

namespace {

namespace fs = std::filesystem;

const std::string kMetafile =
    kt::str(1, "BOAT") + kt::words(401, {0, 0, 100, 50}) + kt::header(2, 0);
const std::string kBoatText =
    kt::crlf({".code   1\t\t\t# Begin Metafile", "BOAT", ".code 401\t\t\t# Polyline",
              "      0\t      0", "    100\t     50", ".code   2\t\t\t# End Metafile"});

/// Every regular file of the folder with its size and a hash of its bytes (short enough
/// to print when they differ).
std::map<std::string, std::string> filesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;  // a FIFO would wait for a writer
    const std::string bytes = kt::readFile(entry.path().string());
    files[entry.path().filename().string()] = std::to_string(bytes.size()) + " bytes, hash " +
                                              std::to_string(std::hash<std::string>{}(bytes));
  }
  return files;
}

struct Slip {
  std::string name;
  std::string program;
  std::vector<std::string> args;
  std::string input;  ///< standard input
  int exitCode;
  std::string message;  ///< standard error after "PROGRAM: "
};

// Every slip ends with its exit code and one line that says why, and the folder
// holds exactly what it held before: nothing emptied, nothing created.
TEST(Slips, LoseNothing) {
  const std::vector<Slip> slips = {
      {"mflist arguments swapped",
       "mflist",
       {"boat.txt", "boat.cgm"},
       "",
       255,
       "boat.txt: not a binary metafile (a text form: mfbuild builds a metafile from it)"},
      {"mflist input mistyped",
       "mflist",
       {"boat.cgn", "boat.txt"},
       "",
       1,
       "boat.cgn: No such file or directory"},
      {"mflist on some other file",
       "mflist",
       {"notes.txt", "boat.txt"},
       "",
       255,
       "notes.txt: not a binary metafile (first element is not Begin Metafile)"},
      {"mfbuild in mflist's order",
       "mfbuild",
       {"boat.txt", "boat.cgm"},
       "",
       2,
       "boat.cgm: not a text form (line 1 holds binary data, as a binary metafile does)"},
      {"mfbuild input mistyped",
       "mfbuild",
       {"boat.cgm", "boat.tx"},
       "",
       1,
       "file open error for boat.tx, in r mode: No such file or directory"},
      {"mfbuild on an empty text",
       "mfbuild",
       {"boat.cgm", "empty.txt"},
       "",
       2,
       "empty.txt: no element built (no .code line)"},
      {"mfbuild on a text without code lines",
       "mfbuild",
       {"boat.cgm", "notes.txt"},
       "",
       2,
       "notes.txt: no element built (no .code line)"},
      {"mfbuild on an element never finished",
       "mfbuild",
       {"boat.cgm"},
       ".code 1\nBOAT\n",
       2,
       "standard input: no element built (each element is written at the .code line after it; "
       "none followed)"},
      {"mfbuild on a metafile as standard input",
       "mfbuild",
       {"boat.cgm"},
       kMetafile,
       2,
       "standard input: not a text form (line 1 holds binary data, as a binary metafile does)"},
      {"mfbuild on nothing from standard input",
       "mfbuild",
       {"new.cgm"},
       "",
       2,
       "standard input: no element built (no .code line)"},
  };
  for (const Slip& slip : slips) {
    kt::TempDir dir;
    kt::writeFile(dir / "boat.cgm", kMetafile);
    kt::writeFile(dir / "boat.txt", kBoatText);
    kt::writeFile(dir / "notes.txt", "a note\r\nof two lines\r\n");
    kt::writeFile(dir / "empty.txt", "");
    const std::map<std::string, std::string> before = filesIn(dir.path());
    kt::RunOptions options;
    options.cwd = dir.path();
    options.input = slip.input;
    std::vector<std::string> argv{kt::bin(slip.program)};
    argv.insert(argv.end(), slip.args.begin(), slip.args.end());
    const kt::RunResult r = kt::run(argv, options);
    const std::string program = slip.program == "mfbuild" ? kt::bin("mfbuild") : "mflist";
    EXPECT_EQ(r.exitCode, slip.exitCode) << slip.name;
    EXPECT_EQ(r.err, program + ": " + slip.message + "\n") << slip.name;
    EXPECT_EQ(r.out, "") << slip.name;
    EXPECT_EQ(filesIn(dir.path()), before) << slip.name;
  }
}

TEST(Slips, BinaryIsToldFromTextByTheFirstLine) {
  const struct {
    std::string line;
    bool text;
  } cases[] = {
      {"", true},
      {".code   1\t\t\t# Begin Metafile", true},
      {"caf\xE9 \x80\xFF", true},                  // bytes from 128 up are characters
      {"\t\v\f\r\x1A", true},                      // white space and DOS's end of text
      {std::string("\0\x24", 2) + "BOAT", false},  // a binary metafile's Begin Metafile
      {"abc\x01", false},
      {"\x1B[0m", false},
      {"\x7F", true},
  };
  for (const auto& c : cases) EXPECT_EQ(mfbuild::maybeTextLine(c.line), c.text) << c.line;
}

// A file-size limit stands for a full disk (no mount needed): the write fails
// with a message and the documented exit code, the old output keeps every byte,
// and no temporary file is left.
TEST(Slips, FullDiskKeepsTheOldOutput) {
  std::vector<int> points;
  for (int i = 0; i < 16000; ++i) points.push_back(i % 1000);
  const std::string big = kt::str(1, "BIG") + kt::words(401, points, true) + kt::header(2, 0);
  kt::TempDir dir;
  kt::writeFile(dir / "big.cgm", big);
  ASSERT_EQ(kt::run({kt::bin("mflist"), dir / "big.cgm", dir / "big.txt"}).exitCode, 0);
  ASSERT_GT(kt::readFile(dir / "big.txt").size(), 64u * 1024);
  kt::writeFile(dir / "out.txt", "an earlier listing");
  kt::writeFile(dir / "out.cgm", "an earlier metafile");
  const std::map<std::string, std::string> before = filesIn(dir.path());

  // 16 KiB for every file the program writes; SIGXFSZ is not ignored here.
  auto limited = [](std::vector<std::string> command) {
    command.insert(command.begin(), {"/bin/bash", "-c", "ulimit -f 16; exec \"$0\" \"$@\""});
    return command;
  };
  kt::RunOptions here;
  here.cwd = dir.path();
  const kt::RunResult listed = kt::run(limited({kt::bin("mflist"), "big.cgm", "out.txt"}), here);
  EXPECT_EQ(listed.exitCode, 1);
  EXPECT_EQ(listed.err, "mflist: out.txt: cannot write: File too large\n");
  const kt::RunResult built = kt::run(limited({kt::bin("mfbuild"), "out.cgm", "big.txt"}), here);
  EXPECT_EQ(built.exitCode, 3);
  EXPECT_EQ(built.err, kt::bin("mfbuild") + ": write error on out.cgm: File too large\n");
  EXPECT_EQ(filesIn(dir.path()), before);
}

// A device or pipe is written as it is, /dev/stdout on a pipe too (it leads to
// no name that a rename could replace).
TEST(Slips, DevStdoutOnAPipeIsWrittenThrough) {
  kt::TempDir dir;
  kt::writeFile(dir / "boat.cgm", kMetafile);
  kt::writeFile(dir / "boat.txt", kBoatText);
  const kt::RunResult listed = kt::run({kt::bin("mflist"), dir / "boat.cgm", "/dev/stdout"});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_EQ(listed.out, kt::run({kt::bin("mflist"), dir / "boat.cgm"}).out);
  const kt::RunResult built = kt::run({kt::bin("mfbuild"), "/dev/stdout", dir / "boat.txt"});
  EXPECT_EQ(built.exitCode, 0) << built.err;
  EXPECT_EQ(built.out, kMetafile);
}

/// Opens the FIFO for writing once the program has opened it for reading (a
/// blocking open would wait for ever if it never does); -1 after 20 s.
int openWhenRead(const std::string& fifo) {
  for (int i = 0; i < 2000; ++i) {
    const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0) {
      fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
      return fd;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

/// Waits until the folder holds a hidden file (a temporary output); false after 20 s.
bool waitForHiddenFile(const std::string& folder) {
  for (int i = 0; i < 2000; ++i) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      if (entry.path().filename().string().front() == '.') return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

// SIGTERM while the output is being written: the old output stays, the
// temporary file goes. The input comes through a FIFO that the test holds open
// after the first 320 KiB or more (the programs read in blocks of 256 KiB).
TEST(Slips, SignalKeepsTheOldOutput) {
  std::vector<int> points(16000, 7);
  std::string metafile = kt::str(1, "BOAT");
  for (int i = 0; i < 10; ++i) metafile += kt::words(401, points, true);
  std::vector<std::string> lines{".code 1", "BOAT"};
  for (int i = 0; i < 5; ++i) {
    lines.push_back(".code 401");
    lines.insert(lines.end(), 4000, "      0\t      0");
  }
  const struct {
    std::string program, input, output, firstBytes;
  } runs[] = {
      {"mflist", "in.cgm", "out.txt", metafile},
      {"mfbuild", "in.txt", "out.cgm", kt::crlf(lines)},
  };
  for (const auto& run : runs) {
    kt::TempDir dir;
    ASSERT_EQ(mkfifo((dir / run.input).c_str(), 0600), 0);
    kt::writeFile(dir / run.output, "the earlier output");
    kt::RunOptions here;
    here.cwd = dir.path();
    // mflist IN OUT, mfbuild OUT IN.
    const bool lister = run.program == "mflist";
    kt::Child child(
        {kt::bin(run.program), lister ? run.input : run.output, lister ? run.output : run.input},
        here);
    const int fifo = openWhenRead(dir / run.input);
    ASSERT_GE(fifo, 0) << run.program << " never opened its input: " << child.err();
    ASSERT_EQ(write(fifo, run.firstBytes.data(), run.firstBytes.size()),
              static_cast<ssize_t>(run.firstBytes.size()));
    EXPECT_TRUE(waitForHiddenFile(dir.path())) << run.program << " made no temporary file";
    kill(child.pid(), SIGTERM);
    EXPECT_EQ(child.wait(), 128 + SIGTERM) << run.program << ": " << child.err();
    close(fifo);
    EXPECT_EQ(filesIn(dir.path()).size(), 1u) << run.program << ": a temporary file was left";
    EXPECT_EQ(kt::readFile(dir / run.output), "the earlier output") << run.program;
  }
}

}  // namespace
