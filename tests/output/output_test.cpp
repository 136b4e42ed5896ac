/*
 * Drives output::Replacement through real files and judges it by what the file system shows:
 * contents, modes, links and the names left in a folder. The order is open, write to fd(), then
 * commit; until the commit the old file stays readable under its name, and giving up leaves it as
 * it was. Devices are the exception, being written directly. Two tests fork, because a signal or a
 * size limit must strike a child and not the test program. The last test covers widenPipe, which
 * stands apart from the rest.
 */
#include "platform/output/output.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "gtest/gtest.h"
#include "support/files.h"

namespace {

// Skips only the two standard entries, so a leftover temporary file shows even if its name starts
// with a dot. Sorted because readdir promises no order.
std::vector<std::string> names(const std::string& folder) {
  std::vector<std::string> found;
  DIR* dir = opendir(folder.c_str());
  while (dirent* e = readdir(dir)) {
    const std::string n = e->d_name;
    if (n != "." && n != "..") found.push_back(n);
  }
  closedir(dir);
  std::sort(found.begin(), found.end());
  return found;
}

// Writes to the descriptor without buffering, so the bytes are in the file before any commit. A
// failed ASSERT here leaves only this helper; the calling test goes on, marked as failed.
void put(output::Replacement& r, const std::string& bytes) {
  ASSERT_EQ(write(r.fd(), bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
}

unsigned modeOf(const std::string& path) {
  struct stat st {};
  stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

TEST(Output, ANewFileAppearsOnlyWhenCommitted) {
  kt::TempDir dir;
  output::Replacement r;
  ASSERT_TRUE(r.open(dir / "out.txt")) << r.reason();
  EXPECT_FALSE(r.direct());
  put(r, "whole");
  EXPECT_FALSE(kt::exists(dir / "out.txt"));
  ASSERT_TRUE(r.commit()) << r.reason();
  EXPECT_EQ(kt::readFile(dir / "out.txt"), "whole");
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"out.txt"});
  // The mask can be read only by setting it, so it is put back at once. With a mask of 022 the new
  // file must have mode 0644, as if created in the ordinary way.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(modeOf(dir / "out.txt"), 0666 & ~mask);
}

TEST(Output, TheOldFileStaysWholeUntilCommitAndKeepsItsMode) {
  kt::TempDir dir;
  kt::writeFile(dir / "out.txt", "old");
  chmod((dir / "out.txt").c_str(), 0640);
  // A second name for the old file. It shows whether commit puts a new file under the name or
  // writes into the old one.
  link((dir / "out.txt").c_str(), (dir / "other.txt").c_str());
  {
    // Goes out of scope without a commit, which leaves the giving up to the destructor.
    output::Replacement r;
    ASSERT_TRUE(r.open(dir / "out.txt"));
    put(r, "new");
    EXPECT_EQ(kt::readFile(dir / "out.txt"), "old");
    // Given up: nothing changes, nothing is left.
  }
  EXPECT_EQ(kt::readFile(dir / "out.txt"), "old");
  EXPECT_EQ(names(dir.path()), (std::vector<std::string>{"other.txt", "out.txt"}));
  output::Replacement r;
  ASSERT_TRUE(r.open(dir / "out.txt"));
  put(r, "new");
  ASSERT_TRUE(r.commit());
  EXPECT_EQ(kt::readFile(dir / "out.txt"), "new");
  EXPECT_EQ(modeOf(dir / "out.txt"), 0640u);
  // A hard link elsewhere is another file: it keeps what it held.
  EXPECT_EQ(kt::readFile(dir / "other.txt"), "old");
}

TEST(Output, ATypedLinkIsWrittenThroughAndStays) {
  kt::TempDir dir;
  mkdir((dir / "sub").c_str(), 0755);
  kt::writeFile(dir / "sub/real.txt", "old");
  // The target is relative to the link's own folder. The temporary file must not stay behind in
  // sub, where the real file lives.
  symlink("sub/real.txt", (dir / "link.txt").c_str());
  output::Replacement r;
  ASSERT_TRUE(r.open(dir / "link.txt"));
  put(r, "new");
  ASSERT_TRUE(r.commit());
  struct stat st {};
  ASSERT_EQ(lstat((dir / "link.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(kt::readFile(dir / "sub/real.txt"), "new");
  EXPECT_EQ(names(dir / "sub"), std::vector<std::string>{"real.txt"});
}

TEST(Output, MadeUpNamesReplaceOnlyWritableRegularFiles) {
  kt::TempDir dir;
  kt::writeFile(dir / "outside.txt", "keep");
  symlink("outside.txt", (dir / "link.pcx").c_str());
  mkfifo((dir / "fifo.pcx").c_str(), 0644);
  kt::writeFile(dir / "locked.pcx", "keep");
  // Replacing a name needs write permission on the folder only, so the system would not protect
  // this file; open itself has to refuse it.
  chmod((dir / "locked.pcx").c_str(), 0444);
  for (const char* name : {"link.pcx", "fifo.pcx", "locked.pcx"}) {
    output::Replacement r;
    EXPECT_FALSE(r.open(dir / name, output::Name::madeUp)) << name;
    EXPECT_FALSE(r.reason().empty());
  }
  EXPECT_EQ(kt::readFile(dir / "outside.txt"), "keep");
  EXPECT_EQ(kt::readFile(dir / "locked.pcx"), "keep");
  EXPECT_EQ(names(dir.path()),
            (std::vector<std::string>{"fifo.pcx", "link.pcx", "locked.pcx", "outside.txt"}));
  kt::writeFile(dir / "old.pcx", "old");
  output::Replacement r;
  ASSERT_TRUE(r.open(dir / "old.pcx", output::Name::madeUp));
  put(r, "new");
  ASSERT_TRUE(r.commit());
  EXPECT_EQ(kt::readFile(dir / "old.pcx"), "new");
}

TEST(Output, DevicesAreWrittenDirectlyAndFoldersRefused) {
  output::Replacement device;
  ASSERT_TRUE(device.open("/dev/null"));
  EXPECT_TRUE(device.direct());
  EXPECT_EQ(device.path(), "/dev/null");
  EXPECT_TRUE(device.commit());
  kt::TempDir dir;
  // A link to a device (as /dev/stdout is to a pipe) is written as the device.
  symlink("/dev/null", (dir / "null").c_str());
  output::Replacement linked;
  ASSERT_TRUE(linked.open(dir / "null")) << linked.reason();
  EXPECT_TRUE(linked.direct());
  EXPECT_TRUE(linked.commit());
  output::Replacement folder;
  EXPECT_FALSE(folder.open(dir.path()));
  EXPECT_EQ(folder.error(), EISDIR);
  output::Replacement missing;
  EXPECT_FALSE(missing.open(dir / "no/such/folder.txt"));
  EXPECT_EQ(missing.error(), ENOENT);
}

// A signal that ends the program leaves the old file and no temporary file.
TEST(Output, AnEndingSignalRemovesTheTemporaryFile) {
  for (int sig : {SIGTERM, SIGINT, SIGHUP, SIGPIPE}) {
    kt::TempDir dir;
    kt::writeFile(dir / "out.txt", "old");
    const pid_t child = fork();
    if (child == 0) {
      output::Replacement r;
      if (!r.open(dir / "out.txt")) _exit(3);
      if (write(r.fd(), "new", 3) != 3) _exit(4);
      // Destructors do not run when a signal ends the process, so the temporary file must be
      // removed on the signal's own path. Exit code 5 is reached only if the child survives.
      raise(sig);
      _exit(5);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // The child must die by the signal itself and not by a plain exit, so that its parent sees the
    // true cause.
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), sig);
    EXPECT_EQ(kt::readFile(dir / "out.txt"), "old");
    EXPECT_EQ(names(dir.path()), std::vector<std::string>{"out.txt"});
  }
}

// Under a file-size limit the write fails with EFBIG instead of the program dying by SIGXFSZ.
TEST(Output, ASizeLimitIsAWriteError) {
  kt::TempDir dir;
  kt::writeFile(dir / "out.txt", "old");
  const pid_t child = fork();
  if (child == 0) {
    struct rlimit limit {
      4096, 4096
    };
    setrlimit(RLIMIT_FSIZE, &limit);
    output::Replacement r;
    if (!r.open(dir / "out.txt")) _exit(3);
    const std::string block(8192, 'x');
    // The first write is cut short at the 4096 byte limit; the second starts at the limit and
    // fails with EFBIG.
    if (write(r.fd(), block.data(), block.size()) == 8192) _exit(4);
    if (write(r.fd(), block.data(), block.size()) >= 0 || errno != EFBIG) _exit(5);
    // Needed because _exit runs no destructors, and the temporary file would stay.
    r.discard();
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(kt::readFile(dir / "out.txt"), "old");
  EXPECT_EQ(names(dir.path()), std::vector<std::string>{"out.txt"});
}

}  // namespace

namespace {

TEST(Output, APipeIsWidenedAndAFileLeftAlone) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  output::widenPipe(ends[1], 1 << 20);
  // Asks the kernel for the real capacity. Linux rounds a request up to a power of two pages, and
  // 1 << 20 already is one, so it comes back exactly.
  EXPECT_EQ(fcntl(ends[1], F_GETPIPE_SZ), 1 << 20);
  close(ends[0]);
  close(ends[1]);
  kt::TempDir dir;
  kt::writeFile(dir / "f", "x");
  const int fd = open((dir / "f").c_str(), O_RDONLY);
  output::widenPipe(fd);  // nothing to do, nothing fails
  close(fd);
}

}  // namespace
