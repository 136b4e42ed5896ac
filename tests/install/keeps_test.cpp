// What the user keeps: the installer run on real folders with HOME deep in a
// sandbox, against targets that try to leave the drives, links, full disks, size
// limits, signals, second runs, long and Ctrl-Z lines, executables and names
// that differ only in case.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/files.h"
#include "support/run.h"
#include "support/spawn.h"
#include "support/watch.h"

namespace {

namespace fs = std::filesystem;

const std::string kClear(11, '\x7f');  // Backspaces that empty the default target

// Everything in a folder tree but one subtree: each path with its kind, bits,
// size, time and contents or link target.
std::map<std::string, std::string> snapshot(const std::string& root, const std::string& skip) {
  std::map<std::string, std::string> files;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::string path = it->path().string();
    if (path == skip) {
      it.disable_recursion_pending();
      continue;
    }
    struct stat st {};
    lstat(path.c_str(), &st);
    std::string state = std::to_string(st.st_mode) + " " + std::to_string(st.st_size) + " " +
                        std::to_string(st.st_mtim.tv_sec) + "." +
                        std::to_string(st.st_mtim.tv_nsec);
    if (S_ISLNK(st.st_mode)) state.append(" -> ").append(fs::read_symlink(path, ec).string());
    if (S_ISREG(st.st_mode)) state.append(" ").append(kt::readFile(path));
    files[path] = state;
  }
  return files;
}

// A full disk at a folder: a small tmpfs mounted there when this process may
// mount one, else a limit on the size of every file the installer writes.
class FullDisk {
 public:
  FullDisk(const std::string& folder, const std::string& tmpfsSize, int limitKiB)
      : folder_(folder), limitKiB_(limitKiB) {
    fs::create_directories(folder);
    mounted_ = mount("tmpfs", folder.c_str(), "tmpfs", 0, ("size=" + tmpfsSize).c_str()) == 0;
  }
  ~FullDisk() {
    if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;
  /// The command line that runs the program on this disk.
  std::vector<std::string> command(const std::string& program) const {
    if (mounted_) return {program};
    return {"/bin/bash", "-c",
            "trap '' XFSZ; ulimit -f " + std::to_string(limitKiB_) + "; exec \"$0\"", program};
  }

 private:
  std::string folder_;
  int limitKiB_;
  bool mounted_ = false;
};

// HOME nine folders deep and the program disk as deep beside it, so that a path
// that climbed out of a drive would still land inside the sandbox, where the
// test sees it.
class InstallKeeps : public testing::Test {
 protected:
  void SetUp() override {
    home = sandbox / "h1/h2/h3/h4/h5/h6/h7/h8/h9/home";
    disk = sandbox / "d1/d2/d3/d4/d5/d6/d7/d8/d9/disk";
    outside = sandbox / "outside";
    for (const std::string& folder : {home, disk, outside}) fs::create_directories(folder);
    kt::writeFile(disk + "/KVMAIN.EXE", "menu program");
    kt::writeFile(disk + "/TINTWORK.EXE", "#!/bin/sh\necho tintwork ran\n");
    chmod((disk + "/TINTWORK.EXE").c_str(), 0755);
    kt::writeFile(disk + "/README.TXT", "read me");
    chmod((disk + "/README.TXT").c_str(), 0640);
    kt::writeFile(outside + "/passwd", "root:x:0:0");
    before = snapshot(sandbox.path(), home);
  }
  kt::RunResult install(const std::string& keys, std::vector<std::string> command = {}) {
    kt::RunOptions options;
    options.cwd = disk;
    options.input = keys;
    options.env = {"HOME=" + home};
    if (command.empty()) command = {kt::bin("kelvane-install")};
    return kt::run(command, options);
  }
  // Hidden names in a folder: the temporary files a run must never leave.
  static std::vector<std::string> hiddenIn(const std::string& folder) {
    std::vector<std::string> hidden;
    for (const auto& entry : fs::directory_iterator(folder))
      if (entry.path().filename().string()[0] == '.') hidden.push_back(entry.path().filename());
    return hidden;
  }
  std::string c(const std::string& rest = "") const {
    return home + "/.kelvane/drive_c" + (rest.empty() ? "" : "/" + rest);
  }
  void makeC() const { fs::create_directories(c()); }
  // The user keeps everything outside HOME: the program disk and every other file.
  void expectNothingChangedOutsideHome() const {
    EXPECT_EQ(snapshot(sandbox.path(), home), before);
  }

  kt::TempDir sandbox;
  std::string home, disk, outside;
  std::map<std::string, std::string> before;
};

struct TargetCase {
  std::string typed;   // after the default is cleared
  std::string folder;  // where the copies go, below $HOME/.kelvane
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.folder; }

class Target : public InstallKeeps, public testing::WithParamInterface<TargetCase> {};

// The user keeps every file outside $HOME/.kelvane, however the target is typed.
TEST_P(Target, StaysInsideTheDrives) {
  kt::RunResult r = install("x" + kClear + GetParam().typed + "\ry");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  std::string folder = home + "/.kelvane/" + GetParam().folder;
  EXPECT_EQ(kt::readFile(folder + "/KVMAIN.EXE"), "menu program");
  EXPECT_NE(r.err.find("Kelvane is installed in " + folder + ".\n"), std::string::npos) << r.err;
  expectNothingChangedOutsideHome();
}

INSTANTIATE_TEST_SUITE_P(
    InstallKeeps, Target,
    testing::Values(TargetCase{"C:\\..\\..\\..\\ETC", "drive_c/ETC"},
                    TargetCase{"..\\..\\..\\..\\..\\..\\..\\..\\..\\X", "drive_c/X"},
                    TargetCase{"\\..\\..\\..\\TMP", "drive_c/TMP"},
                    TargetCase{"c:\\kv\\.\\..\\..\\up", "drive_c/UP"},
                    TargetCase{"C:\\\\\\KV\\\\", "drive_c/KV"},
                    TargetCase{"C:\\..//..//..//X", "drive_c/......X"},  // "/" is ignored
                    TargetCase{"C:\\" + std::string(200, 'A'), "drive_c/" + std::string(29, 'A')},
                    TargetCase{"D:\\..\\KV", "drive_d/KV"},
                    TargetCase{std::string("C:\\K\0V", 6), "drive_c/KV"},
                    TargetCase{"C:\\NUL", "drive_c/NUL"}, TargetCase{"CON", "drive_c/CON"}));

// The user keeps the file a link inside the drive leads to: nothing is written through it.
TEST_F(InstallKeeps, LinksOutOfTheDriveAreNotWrittenThrough) {
  makeC();
  ASSERT_EQ(symlink(outside.c_str(), c("OUT").c_str()), 0);
  kt::RunResult r = install("x" + kClear + "C:\\OUT\ry");
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.err, "kelvane-install: DOS error 5: cannot create C:\\OUT\\KVMAIN.EXE\n");

  ASSERT_EQ(symlink((outside + "/passwd").c_str(), c("AUTOEXEC.BAT").c_str()), 0);
  r = install("x\ry");
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.err, "kelvane-install: DOS error 5: cannot create c:\\autoexec.bat\n");
  expectNothingChangedOutsideHome();
}

// The user keeps a file outside the drive that a copy's name inside it is a
// hard link to: the copy gets a file of its own.
TEST_F(InstallKeeps, HardLinksOutOfTheDriveAreNotWrittenThrough) {
  fs::create_directories(c("KV"));
  ASSERT_EQ(link((outside + "/passwd").c_str(), c("KV/KVMAIN.EXE").c_str()), 0);
  kt::RunResult r = install("x" + kClear + "C:\\KV\ry");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(kt::readFile(c("KV/KVMAIN.EXE")), "menu program");
  EXPECT_EQ(fs::hard_link_count(c("KV/KVMAIN.EXE")), 1u);
  EXPECT_EQ(kt::readFile(outside + "/passwd"), "root:x:0:0");
  expectNothingChangedOutsideHome();
}

// The user keeps the batch file whole when its backup's name is a link to it.
TEST_F(InstallKeeps, BackupThatIsALinkToTheBatchFileIsRefused) {
  std::string batch = kt::crlf({"PATH=C:\\DOS"});
  for (bool hard : {false, true}) {
    SCOPED_TRACE(hard ? "hard link" : "symbolic link");
    fs::remove_all(c());
    makeC();
    kt::writeFile(c("AUTOEXEC.BAT"), batch);
    int made = hard ? link(c("AUTOEXEC.BAT").c_str(), c("autoexec.bak").c_str())
                    : symlink("AUTOEXEC.BAT", c("autoexec.bak").c_str());
    ASSERT_EQ(made, 0);
    kt::RunResult r = install("x\ry");
    EXPECT_EQ(r.exitCode, 5);
    EXPECT_EQ(r.err,
              "kelvane-install: DOS error 5: cannot create c:\\autoexec.bak, a link to "
              "c:\\autoexec.bat\n");
    EXPECT_EQ(kt::readFile(c("AUTOEXEC.BAT")), batch);
    EXPECT_EQ(fs::is_symlink(c("autoexec.bak")), !hard);
    EXPECT_EQ(fs::hard_link_count(c("AUTOEXEC.BAT")), hard ? 2u : 1u);
  }
}

// The user keeps the copies made before the disk filled, and the batch file.
TEST_F(InstallKeeps, FullDiskDuringTheCopyRemovesThePartialFile) {
  kt::writeFile(disk + "/BIG.BIN", std::string(64 * 1024, 'b'));  // the first copied
  kt::writeFile(disk + "/AAA.TXT", "first");
  before = snapshot(sandbox.path(), home);
  makeC();
  kt::writeFile(c("AUTOEXEC.BAT"), kt::crlf({"PATH=C:\\DOS"}));
  FullDisk full(c("KELVANEX"), "16k", 16);
  kt::RunResult r = install("x\ry", full.command(kt::bin("kelvane-install")));
  EXPECT_EQ(r.exitCode, 29);
  EXPECT_EQ(
      r.err,
      "kelvane-install: Error detected during file transfer! Kelvane installation aborted; the "
      "target disk may be full. (DOS error 29: disk full writing C:\\KELVANEX\\BIG.BIN)\n");
  EXPECT_EQ(kt::readFile(c("KELVANEX/AAA.TXT")), "first");
  EXPECT_FALSE(kt::exists(c("KELVANEX/BIG.BIN")));
  EXPECT_FALSE(kt::exists(c("KELVANEX/KVMAIN.EXE")));
  EXPECT_EQ(kt::readFile(c("AUTOEXEC.BAT")), kt::crlf({"PATH=C:\\DOS"}));
  expectNothingChangedOutsideHome();
}

// The user keeps the old batch file whole when the new one does not fit.
TEST_F(InstallKeeps, FullDiskDuringTheBatchFileKeepsTheOldOne) {
  FullDisk full(c(), "40k", 16);
  std::string batch = "PATH=C:\\DOS\r\n" + std::string(16384 - 13, 'r');  // exactly 16 KiB
  kt::writeFile(c("AUTOEXEC.BAT"), batch);
  kt::RunResult r = install("x" + kClear + "D:\\KV\ry", full.command(kt::bin("kelvane-install")));
  EXPECT_EQ(r.exitCode, 29);
  EXPECT_EQ(r.err, "kelvane-install: DOS error 29: disk full writing c:\\autoexec.bat\n");
  EXPECT_EQ(kt::readFile(c("AUTOEXEC.BAT")), batch);
  EXPECT_EQ(kt::readFile(c("autoexec.bak")), batch);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(c())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"AUTOEXEC.BAT", "autoexec.bak"}));
}

// The user keeps every byte of the batch file: in the backup as it was, in the new
// one with the target added to the PATH lines of its text.
TEST_F(InstallKeeps, LongAndCtrlZLinesAreKeptWhole) {
  makeC();
  std::string longPath = "path c:\\" + std::string(3000, 'p');
  std::string remark = "REM " + std::string(300, 'r');
  std::string tail = "\x1aPATH=C:\\AFTER\r\nbytes";
  std::string batch = longPath + "\n" + remark + "\r\n@ECHO OFF" + tail;
  kt::writeFile(c("AUTOEXEC.BAT"), batch);
  kt::RunResult r = install("x\ry");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(kt::readFile(c("autoexec.bak")), batch);
  EXPECT_EQ(kt::readFile(c("AUTOEXEC.BAT")),
            kt::crlf({longPath + ";C:\\KELVANEX", remark, "@ECHO OFF"}) + tail);
  EXPECT_NE(r.err.find("completed; c:\\autoexec.bat altered"), std::string::npos) << r.err;
}

// The user keeps a batch file without PATH lines as it was in its text, and is told so.
TEST_F(InstallKeeps, BatchFileWithoutPathLinesIsNotAltered) {
  makeC();
  kt::writeFile(c("AUTOEXEC.BAT"), kt::crlf({"@ECHO OFF", "SET PATH=C:\\DOS"}));
  kt::RunResult r = install("x\ry");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_NE(r.err.find("completed; c:\\autoexec.bat not altered."), std::string::npos) << r.err;
  EXPECT_EQ(kt::readFile(c("AUTOEXEC.BAT")), kt::crlf({"@ECHO OFF", "SET PATH=C:\\DOS"}));
}

// The user keeps programs that run: permission bits and times come along.
TEST_F(InstallKeeps, CopiesKeepTheirBitsAndRun) {
  kt::RunResult r = install("x\rn");
  ASSERT_EQ(r.exitCode, 0);
  struct stat st {};
  ASSERT_EQ(stat(c("KELVANEX/TINTWORK.EXE").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
  ASSERT_EQ(stat(c("KELVANEX/README.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(kt::run({c("KELVANEX/TINTWORK.EXE")}).out, "tintwork ran\n");
  expectNothingChangedOutsideHome();
}

// The user keeps the first of two names that differ only in case, and is told of the second.
TEST_F(InstallKeeps, NamesThatDifferOnlyInCaseAreReported) {
  kt::writeFile(disk + "/A.TXT", "upper");
  kt::writeFile(disk + "/a.txt", "lower");
  kt::RunResult r = install("x\rn");
  EXPECT_EQ(r.exitCode, 80);
  EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1),
            "kelvane-install: a.txt not copied: its name differs only in case from A.TXT\n");
  EXPECT_EQ(kt::readFile(c("KELVANEX/A.TXT")), "upper");
  EXPECT_FALSE(kt::exists(c("KELVANEX/a.txt")));
  EXPECT_EQ(kt::readFile(c("KELVANEX/README.TXT")), "read me");
}

// The user can install again over copies the first run made read-only: each is
// replaced whole, with the program disk's new contents and bits. Run as an
// ordinary user, for whom the read-only bits hold (root writes through them).
TEST_F(InstallKeeps, SecondRunReplacesReadOnlyCopies) {
  std::vector<std::string> command = {kt::bin("kelvane-install")};
  if (geteuid() == 0) {
    if (!kt::exists("/usr/bin/setpriv")) GTEST_SKIP() << "setpriv is not installed";
    command.insert(command.begin(),
                   {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
    for (const auto& entry : fs::recursive_directory_iterator(sandbox.path()))
      lchown(entry.path().c_str(), 65534, 65534);
    chown(sandbox.path().c_str(), 65534, 65534);
  }
  chmod((disk + "/README.TXT").c_str(), 0444);
  kt::RunResult r = install("x\rn", command);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  chmod((disk + "/README.TXT").c_str(), 0644);
  kt::writeFile(disk + "/README.TXT", "read me, version 2");
  chmod((disk + "/README.TXT").c_str(), 0444);
  before = snapshot(sandbox.path(), home);
  r = install("x\rn", command);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(kt::readFile(c("KELVANEX/README.TXT")), "read me, version 2");
  struct stat st {};
  ASSERT_EQ(stat(c("KELVANEX/README.TXT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0444u);
  EXPECT_EQ(hiddenIn(c("KELVANEX")), std::vector<std::string>{});
  expectNothingChangedOutsideHome();
}

// The user keeps the earlier copy whole under a limit on the size of files: it
// is a full disk (DOS error 29), not the end of the installer by SIGXFSZ.
TEST_F(InstallKeeps, SizeLimitKeepsTheEarlierCopy) {
  fs::create_directories(c("KELVANEX"));
  kt::writeFile(c("KELVANEX/BIG.BIN"), "the earlier copy");
  kt::writeFile(disk + "/BIG.BIN", std::string(64 * 1024, 'b'));
  kt::RunResult r =
      install("x\ry", {"/bin/bash", "-c", "ulimit -f 16; exec \"$0\"", kt::bin("kelvane-install")});
  EXPECT_EQ(r.exitCode, 29) << r.err;
  EXPECT_NE(r.err.find("(DOS error 29: disk full writing C:\\KELVANEX\\BIG.BIN)"),
            std::string::npos)
      << r.err;
  EXPECT_EQ(kt::readFile(c("KELVANEX/BIG.BIN")), "the earlier copy");
  EXPECT_EQ(hiddenIn(c("KELVANEX")), std::vector<std::string>{});
  EXPECT_FALSE(kt::exists(c("AUTOEXEC.BAT")));
}

// The user keeps the earlier copy whole when a signal ends the installer in the
// middle of replacing it, and no temporary file is left.
TEST_F(InstallKeeps, SignalDuringACopyKeepsTheEarlierCopy) {
  const std::string big(1 << 20, 'n');
  kt::writeFile(disk + "/BIG.BIN", big);
  kt::writeFile(home + "/keys", "x\rn");
  before = snapshot(sandbox.path(), home);
  // The installer is held while the copy beside the earlier one holds part of
  // the file, and the signal comes there.
  const auto where = [&] {
    for (const std::string& name : hiddenIn(c("KELVANEX"))) {
      if (name.rfind(".BIG.BIN.", 0) != 0) continue;
      const auto size = fs::file_size(c("KELVANEX/" + name));
      if (size == 0) return kt::Point::before;
      return size < big.size() ? kt::Point::reached : kt::Point::past;
    }
    return kt::readFile(c("KELVANEX/BIG.BIN")) == "the earlier copy" ? kt::Point::before
                                                                     : kt::Point::past;
  };
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    // A run that got past the copy before it was held (the test had no
    // processor) is made again.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::optional<kt::Child> child;
    bool held = false;
    for (int attempt = 0; attempt < 20 && !held; ++attempt) {
      child.reset();
      fs::remove_all(c("KELVANEX"));
      fs::create_directories(c("KELVANEX"));
      kt::writeFile(c("KELVANEX/BIG.BIN"), "the earlier copy");
      kt::FolderWatch watch(c("KELVANEX"));
      kt::RunOptions options;
      options.cwd = disk;
      options.env = {"HOME=" + home};
      child.emplace(std::vector<std::string>{"/bin/bash", "-c", "exec \"$0\" <\"$HOME/keys\"",
                                             kt::bin("kelvane-install")},
                    options);
      watch.follow(child->pid());
      held = kt::holdAt(watch, child->pid(), where, deadline);
    }
    ASSERT_TRUE(held) << "the installer was never held during the copy";
    kill(child->pid(), sig);
    kt::release(child->pid());
    EXPECT_EQ(child->wait(), 128 + sig) << child->err();
    EXPECT_EQ(kt::readFile(c("KELVANEX/BIG.BIN")), "the earlier copy");
    EXPECT_EQ(hiddenIn(c("KELVANEX")), std::vector<std::string>{});
  }
  expectNothingChangedOutsideHome();
}

// The user keeps links inside the drive: the batch file and a copy whose names
// are links are written through them, the file each leads to gets the new
// contents, and the links stay.
TEST_F(InstallKeeps, LinksInsideTheDriveAreWrittenThroughAndStay) {
  fs::create_directories(c("BOOT"));
  fs::create_directories(c("KELVANEX"));
  fs::create_directories(c("SHARED"));
  kt::writeFile(c("BOOT/DOS.BAT"), kt::crlf({"PATH=C:\\DOS"}));
  ASSERT_EQ(symlink("BOOT/DOS.BAT", c("AUTOEXEC.BAT").c_str()), 0);
  kt::writeFile(c("SHARED/README.TXT"), "old");
  ASSERT_EQ(symlink("../SHARED/README.TXT", c("KELVANEX/README.TXT").c_str()), 0);
  kt::RunResult r = install("x\ry");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(fs::read_symlink(c("AUTOEXEC.BAT")), "BOOT/DOS.BAT");
  EXPECT_EQ(kt::readFile(c("BOOT/DOS.BAT")), kt::crlf({"PATH=C:\\DOS;C:\\KELVANEX"}));
  EXPECT_EQ(kt::readFile(c("autoexec.bak")), kt::crlf({"PATH=C:\\DOS"}));
  EXPECT_EQ(fs::read_symlink(c("KELVANEX/README.TXT")), "../SHARED/README.TXT");
  EXPECT_EQ(kt::readFile(c("SHARED/README.TXT")), "read me");
  for (const std::string& folder : {c(), c("BOOT"), c("KELVANEX"), c("SHARED")})
    EXPECT_EQ(hiddenIn(folder), std::vector<std::string>{}) << folder;
  expectNothingChangedOutsideHome();
}

}  // namespace
