// Every picture file written whole or not at all: a full disk, a size limit, a signal in the
// middle of a run and concurrent runs leave each old file as it was and no cut or temporary
// file; names the program makes up (NAME-2.pcx, ...) are never written through a link or
// over anything but a replaceable regular file; the bound on pictures a metafile; --help.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>

#include "support/files.h"
#include "support/spawn.h"
#include "tests/e2e/terminal.h"
#include "tests/rastel/rastelrun.h"
#include "truecgm.h"

namespace {

namespace fs = std::filesystem;
using namespace kt;

/// A picture both drawings show: a filled square (the default drawing needs no picture
/// elements; true rendering draws the square in the picture's colour `colour`).
std::string picture(int colour = 2) {
  return el(522, w(1)) + el(523, b(colour)) + el(407, pts({0, 0, 400, 0, 400, 400, 0, 400}));
}

/// A metafile of `count` pictures, all alike.
std::string pictures(int count, int colour = 2) {
  return metafile(std::vector<std::string>(static_cast<size_t>(count), picture(colour)));
}

/// The names in a folder.
std::set<std::string> names(const std::string& folder) {
  std::set<std::string> found;
  for (const auto& e : fs::directory_iterator(folder)) found.insert(e.path().filename());
  return found;
}

/// Names that start with a dot: temporary files left behind.
std::vector<std::string> hidden(const std::string& folder) {
  std::vector<std::string> found;
  for (const std::string& n : names(folder))
    if (n.starts_with(".")) found.push_back(n);
  return found;
}

/// The folder of run `i`: d0, d1, ...
std::string runFolder(int i) { return std::string(1, 'd').append(std::to_string(i)); }

/// The options of each kind of picture file and the file it writes for a.cgm.
struct Kind {
  std::vector<std::string> options;
  std::string file;
};
const Kind kKinds[] = {
    {{}, "a.pcx"},     {{"-B"}, "a.pcx"}, {{"-Z3"}, "a.pcx"},
    {{"-P"}, "a.png"}, {{"-T"}, "a.pcx"}, {{"-T", "-P"}, "a.png"},
};

std::string describe(const Kind& k) {
  std::string s;
  for (const std::string& o : k.options) s += o + " ";
  return s + k.file;
}

/// A small tmpfs at a folder, filled up: no byte more can be written there.
class FullDisk {
 public:
  explicit FullDisk(const std::string& folder) : folder_(folder) {
    fs::create_directories(folder);
    mounted_ = mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~FullDisk() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  bool mounted() const { return mounted_; }
  /// Fills what is left with one file.
  void fill() {
    std::FILE* f = std::fopen((folder_ + "/filler").c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string block(4096, 'f');
    while (std::fwrite(block.data(), 1, block.size(), f) == block.size() && std::fflush(f) == 0) {
    }
    std::fclose(f);
  }

 private:
  std::string folder_;
  bool mounted_ = false;
};

TEST(RastelWhole, FullDiskKeepsTheOldFile) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(describe(k));
    TempDir dir;
    writeFile(dir / "a.cgm", pictures(1));
    FullDisk disk(dir / "disk");
    if (!disk.mounted()) GTEST_SKIP() << "no tmpfs can be mounted here (the size limit test stays)";
    writeFile(dir / ("disk/" + k.file), "OLD PICTURE");
    disk.fill();
    std::vector<std::string> args = k.options;
    args.insert(args.end(), {"a.cgm", "disk/"});
    RunResult r = rastelIn(dir, args);
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_NE(r.out.find(" : error -2 writing P"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("disk/" + k.file + ": No space left on device"), std::string::npos)
        << r.err;
    EXPECT_TRUE(readFile(dir / ("disk/" + k.file)) == "OLD PICTURE") << "the old file was changed";
    EXPECT_EQ(names(dir / "disk"), (std::set<std::string>{k.file, "filler"}));
  }
}

TEST(RastelWhole, SizeLimitIsAWriteErrorNotASignal) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(describe(k));
    TempDir dir;
    writeFile(dir / "a.cgm", pictures(1));
    writeFile(dir / k.file, "OLD PICTURE");
    // No file may grow at all; the program, not the shell, must set SIGXFSZ aside.
    std::vector<std::string> argv = {"/bin/sh", "-c", "ulimit -f 0; exec \"$0\" \"$@\"",
                                     bin("rastel")};
    argv.insert(argv.end(), k.options.begin(), k.options.end());
    argv.push_back("a.cgm");
    RunOptions options;
    options.cwd = dir.path();
    RunResult r = run(argv, options);
    EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
    EXPECT_NE(r.err.find(k.file + ": File too large"), std::string::npos) << r.err;
    EXPECT_TRUE(readFile(dir / k.file) == "OLD PICTURE") << "the old file was changed";
    EXPECT_EQ(hidden(dir.path()), std::vector<std::string>{});
  }
}

// SIGTERM while a metafile of many pictures is written: every file there is one whole
// picture (all pictures are alike, so all files are the first one's bytes), none is cut and
// no temporary file is left. Stopped at three points of the run.
TEST(RastelWhole, SignalMidRunLeavesOnlyWholePictures) {
  TempDir dir;
  writeFile(dir / "m.cgm", pictures(5000));
  for (int stopAt : {3, 40, 200}) {
    SCOPED_TRACE(stopAt);
    for (const std::string& n : names(dir.path()))
      if (n != "m.cgm") fs::remove(dir / n);
    RunOptions options;
    options.cwd = dir.path();
    Child child({bin("rastel"), "-T", "-N", "0", "m.cgm"}, options);
    const std::string sign = dir / ("m-" + std::to_string(stopAt) + ".pcx");
    ASSERT_TRUE(e2e::WaitUntil([&] { return exists(sign); }));
    ASSERT_EQ(kill(child.pid(), SIGTERM), 0);
    EXPECT_EQ(child.wait(), 128 + SIGTERM);
    const std::string first = readFile(dir / "m.pcx");
    ASSERT_GT(first.size(), 128u);
    size_t files = 0;
    for (const std::string& n : names(dir.path())) {
      if (n == "m.cgm") continue;
      EXPECT_FALSE(n.starts_with(".")) << n << " is a temporary file left behind";
      EXPECT_EQ(readFile(dir / n), first) << n << " is not a whole picture";
      ++files;
    }
    EXPECT_GE(files, static_cast<size_t>(stopAt));
    EXPECT_LT(files, 5000u) << "the run was not stopped in the middle";
  }
}

// Concurrent runs writing one name: the last rename wins and the file is one run's picture.
TEST(RastelWhole, ConcurrentRunsLeaveOneWholePicture) {
  constexpr int kRuns = 8;
  for (const std::vector<std::string>& options :
       {std::vector<std::string>{"-T"}, std::vector<std::string>{"-B"}}) {
    SCOPED_TRACE(options[0]);
    TempDir dir;
    std::set<std::string> pictureBytes;
    for (int i = 0; i < kRuns; ++i) {
      const std::string d = dir / runFolder(i);
      fs::create_directories(d);
      // Each run's picture differs: its colour (true rendering) or its size (-B).
      writeFile(d + "/x.cgm", metafile({el(522, w(1)) + el(523, b(i + 1)) +
                                        el(407, pts({0, 0, 400, 0, 400, 100 + 30 * i}))}));
      std::vector<std::string> args = options;
      args.insert(args.end(), {runFolder(i) + "/x.cgm", runFolder(i)});
      ASSERT_EQ(rastelIn(dir, args).exitCode, 0);
      pictureBytes.insert(readFile(d + "/x.pcx"));
    }
    ASSERT_EQ(pictureBytes.size(), static_cast<size_t>(kRuns));
    fs::create_directories(dir / "out");
    std::vector<std::unique_ptr<Child>> runs;
    RunOptions in;
    in.cwd = dir.path();
    for (int i = 0; i < kRuns; ++i) {
      std::vector<std::string> argv = {bin("rastel")};
      argv.insert(argv.end(), options.begin(), options.end());
      argv.insert(argv.end(), {runFolder(i) + "/x.cgm", "out/"});
      runs.push_back(std::make_unique<Child>(argv, in));
    }
    for (auto& c : runs) EXPECT_EQ(c->wait(), 0) << c->err();
    EXPECT_EQ(names(dir / "out"), std::set<std::string>{"x.pcx"});
    EXPECT_TRUE(pictureBytes.contains(readFile(dir / "out/x.pcx")));
  }
}

// ---- names the program makes up ----

/// Two pictures: two.pcx, then two-2.pcx, the name the program makes up.
struct MadeUp {
  const char* name;
  std::function<void(const std::string&)> prepare;  ///< given the folder
  std::string reason;  ///< on standard error after "two-2.pcx: "; empty when it is written
};

TEST(RastelMadeUpNames, NeverThroughLinksNorOverOtherFiles) {
  const MadeUp cases[] = {
      {"link out of the folder",
       [](const std::string& d) {
         ASSERT_EQ(symlink("../outside.txt", (d + "/two-2.pcx").c_str()), 0);
       },
       "is a symbolic link; not replaced"},
      {"link to a device",
       [](const std::string& d) { ASSERT_EQ(symlink("/dev/null", (d + "/two-2.pcx").c_str()), 0); },
       "is a symbolic link; not replaced"},
      {"fifo", [](const std::string& d) { ASSERT_EQ(mkfifo((d + "/two-2.pcx").c_str(), 0644), 0); },
       "is not a regular file; not replaced"},
      {"read-only file",
       [](const std::string& d) {
         writeFile(d + "/two-2.pcx", "OLD");
         ASSERT_EQ(chmod((d + "/two-2.pcx").c_str(), 0444), 0);
       },
       "is read-only; not replaced"},
      {"folder",
       [](const std::string& d) { ASSERT_EQ(mkdir((d + "/two-2.pcx").c_str(), 0755), 0); },
       "Is a directory"},
      {"writable file", [](const std::string& d) { writeFile(d + "/two-2.pcx", "OLD"); }, ""},
  };
  for (const MadeUp& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir top;  // the pictures go to top/in; outside.txt is beside that folder
    const std::string in = top / "in";
    fs::create_directories(in);
    writeFile(top / "outside.txt", "OUTSIDE");
    writeFile(in + "/two.cgm", pictures(2));
    ASSERT_NO_FATAL_FAILURE(c.prepare(in));
    const std::string made = in + "/two-2.pcx";
    const auto before = fs::symlink_status(made).type();
    const std::string old = before == fs::file_type::regular ? readFile(made) : "";
    RunOptions options;
    options.cwd = in;
    options.timeoutSeconds = 20;  // a FIFO opened would block: the run would be killed
    RunResult r = run({bin("rastel"), "-T", "two.cgm"}, options);
    EXPECT_EQ(readFile(top / "outside.txt"), "OUTSIDE");
    EXPECT_TRUE(exists(in + "/two.pcx"));
    if (c.reason.empty()) {
      EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
      EXPECT_EQ(readFile(made), readFile(in + "/two.pcx"));
    } else {
      EXPECT_EQ(r.exitCode, 1);
      EXPECT_NE(r.out.find(" : error -2 writing PCX file\n\r"), std::string::npos) << r.out;
      EXPECT_EQ(r.err, bin("rastel") + ": two-2.pcx: " + c.reason + "\n");
      EXPECT_EQ(fs::symlink_status(made).type(), before);
      if (before == fs::file_type::regular) {
        EXPECT_EQ(readFile(made), old);
      }
    }
    EXPECT_EQ(hidden(in), std::vector<std::string>{});
  }
}

// The name the metafile gives is the user's: a link there is written through, and stays.
TEST(RastelMadeUpNames, TheMetafilesOwnNameFollowsALink) {
  for (const Kind& k : kKinds) {
    SCOPED_TRACE(describe(k));
    TempDir dir;
    fs::create_directories(dir / "real");
    writeFile(dir / "a.cgm", pictures(1));
    writeFile(dir / ("real/" + k.file), "OLD");
    ASSERT_EQ(symlink(("real/" + k.file).c_str(), (dir / k.file).c_str()), 0);
    std::vector<std::string> args = k.options;
    args.push_back("a.cgm");
    RunResult r = rastelIn(dir, args);
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_TRUE(fs::is_symlink(dir / k.file));
    const std::string written = readFile(dir / ("real/" + k.file));
    EXPECT_NE(written, "OLD");
    EXPECT_GT(written.size(), 26u);
    EXPECT_EQ(names(dir / "real"), std::set<std::string>{k.file});
  }
}

// ---- the bound on pictures a metafile ----

TEST(RastelPictureBound, AtMostTheBoundThenOneLine) {
  struct Case {
    std::vector<std::string> options;
    int pictures, written;
    std::string line;  ///< on standard error, after "PROGRAM: m.cgm: "
  };
  const Case cases[] = {
      {{"-N", "3"}, 5, 3, "2 pictures after the first 3 not drawn (-N raises the bound)\n"},
      {{"-n4"}, 5, 4, "1 picture after the first 4 not drawn (-N raises the bound)\n"},
      {{"-N", "0"}, 5, 5, ""},
      {{}, 1002, 1000, "2 pictures after the first 1000 not drawn (-N raises the bound)\n"},
      {{"-N", "1002"}, 1002, 1002, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pictures);
    TempDir dir;
    writeFile(dir / "m.cgm", pictures(c.pictures));
    std::vector<std::string> args = {"-T", "-W", "9", "-H", "9"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    args.push_back("m.cgm");
    RunResult r = rastelIn(dir, args);
    EXPECT_EQ(r.exitCode, c.line.empty() ? 0 : 1) << r.out << r.err;
    EXPECT_EQ(r.err, c.line.empty() ? "" : bin("rastel") + ": m.cgm: " + c.line);
    EXPECT_EQ(names(dir.path()).size(), static_cast<size_t>(c.written) + 1);
    EXPECT_TRUE(exists(dir / ("m-" + std::to_string(c.written) + ".pcx")));
    EXPECT_FALSE(exists(dir / ("m-" + std::to_string(c.written + 1) + ".pcx")));
  }
}

// ---- --help and --version ----

TEST(RastelAsked, HelpAndVersionOnStandardOutput) {
  TempDir dir;
  RunResult help = rastelIn(dir, {"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_TRUE(
      help.out.starts_with("Usage: rastel [-Z driver] [-H height] [-W width] [-B] [-T] "
                           "[-P] [-N count]\n"))
      << help.out;
  EXPECT_NE(help.out.find("-N n"), std::string::npos);
  EXPECT_EQ(help.err, "");
  RunResult version = rastelIn(dir, {"--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "rastel (Kelvane) 1.0\n");
  EXPECT_EQ(version.err, "");
  EXPECT_TRUE(names(dir.path()).empty());
  // Any other command line is the program's own: "--" ends the options, as it always did.
  writeFile(dir / "a.cgm", pictures(1));
  RunResult drawn = rastelIn(dir, {"--help", "a.cgm"});
  EXPECT_EQ(drawn.exitCode, 0) << drawn.out;
  EXPECT_TRUE(drawn.out.starts_with("rastel version 1.0")) << drawn.out;
  EXPECT_TRUE(exists(dir / "a.pcx"));
  RunResult usage = rastelIn(dir, {"--helps"});
  EXPECT_EQ(usage.exitCode, 1);
  EXPECT_TRUE(usage.out.ends_with("\nThis program is part of the Kelvane utilites\n")) << usage.out;
}

}  // namespace
