// DOS services on the host: drive folders, case-insensitive names, searches, files.
#include "platform/dosdrive/dosdrive.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "support/files.h"
#include "tests/dosdrive/scratch_home.h"

namespace {

// A fresh HOME and a fresh current directory for each test.
class DosDrive : public dt::ScratchHome {};

// Asking for a path is enough to make the drive's folder: HOME is fresh, so the folder found on
// the next line comes from this hostPath call. A bare "d:" gives the drive folder itself, without
// a trailing slash.
TEST_F(DosDrive, DrivePathLiesInTheDriveFolderWhichIsCreated) {
  EXPECT_EQ(dos::hostPath("C:\\KELVANEX\\KVMAIN.EXE"), driveC() + "/KELVANEX/KVMAIN.EXE");
  EXPECT_TRUE(kt::exists(driveC()));
  EXPECT_EQ(dos::hostPath("d:"), home / ".kelvane/drive_d");
}

// The folders are made with plain mkdir to control their spelling on disk, parents first because
// mkdir makes one level at a time.
TEST_F(DosDrive, ExistingNamesMatchWithoutRegardToCase) {
  ASSERT_EQ(mkdir((home / ".kelvane").c_str(), 0777), 0);
  ASSERT_EQ(mkdir(driveC().c_str(), 0777), 0);
  ASSERT_EQ(mkdir((driveC() + "/Tools").c_str(), 0777), 0);
  kt::writeFile(driveC() + "/AUTOEXEC.BAT", "x");
  EXPECT_EQ(dos::hostPath("c:\\autoexec.bat"), driveC() + "/AUTOEXEC.BAT");
  // A name with no match on disk keeps the case it was typed in. Each part of a path is matched by
  // itself, so in the next check TOOLS becomes the existing Tools while New stays as typed.
  EXPECT_EQ(dos::hostPath("c:\\autoexec.bak"), driveC() + "/autoexec.bak");
  EXPECT_EQ(dos::hostPath("C:\\TOOLS\\New"), driveC() + "/Tools/New");
}

// The process's own working directory serves as the DOS current directory: dos::changeDirectory
// moves into the drive folder, and a plain chdir out of it leaves the program on no drive.
TEST_F(DosDrive, PathWithoutDriveIsRelativeToTheCurrentDirectory) {
  ASSERT_EQ(dos::makeDirectory("C:\\A"), dos::kOk);
  ASSERT_EQ(dos::makeDirectory("C:\\A\\Sub"), dos::kOk);
  ASSERT_EQ(dos::changeDirectory("C:\\A"), dos::kOk);
  EXPECT_EQ(dos::hostPath("sub\\File.txt"), driveC() + "/A/Sub/File.txt");
  // Forward slashes separate parts as backslashes do, and missing parts are simply appended.
  EXPECT_EQ(dos::hostPath("x/y"), driveC() + "/A/x/y");
  EXPECT_EQ(dos::hostPath("c:x"), driveC() + "/A/x");  // the current directory of drive C
  // The current directory lies on C, so a relative path on D starts at the root of D.
  EXPECT_EQ(dos::hostPath("d:x"), home / ".kelvane/drive_d/x");
  ASSERT_EQ(chdir(disk.path().c_str()), 0);
  EXPECT_EQ(dos::hostPath("x"), driveC() + "/x");  // on no drive: the root of drive C
}

TEST_F(DosDrive, BackslashFirstIsTheRootOfTheCurrentDrive) {
  ASSERT_EQ(dos::makeDirectory("C:\\A"), dos::kOk);
  ASSERT_EQ(dos::changeDirectory("C:\\A"), dos::kOk);
  EXPECT_EQ(dos::hostPath("\\B"), driveC() + "/B");
  ASSERT_EQ(chdir(disk.path().c_str()), 0);
  EXPECT_EQ(dos::hostPath("\\tmp"),
            driveC() + "/tmp");  // on no drive: drive C, never the host root
}

// One DOS path and the place it must resolve to, given without the scratch HOME because that
// differs for each test.
struct InsideCase {
  const char* dosPath;
  const char* host;  // below $HOME/.kelvane
};

// GoogleTest finds this overload by argument-dependent lookup and shows the path in place of the
// raw bytes of the struct.
void PrintTo(const InsideCase& c, std::ostream* os) { *os << c.dosPath; }

class Inside : public DosDrive, public testing::WithParamInterface<InsideCase> {};

// Run from C:\A: no DOS path leads out of its drive's folder.
TEST_P(Inside, NoPathLeavesItsDrive) {
  // The folder A gives the relative rows a level to climb from: for "..\..\..\.." the first ".."
  // goes from A to the root of C, and the other three stay there.
  ASSERT_EQ(dos::makeDirectory("C:\\A"), dos::kOk);
  ASSERT_EQ(dos::changeDirectory("C:\\A"), dos::kOk);
  EXPECT_EQ(dos::hostPath(GetParam().dosPath), home / (std::string(".kelvane/") + GetParam().host));
}

// The rows cover ".." beyond the root, "." parts, mixed slashes and repeated backslashes, which
// count as one. NUL and CON resolve like ordinary file names in the current directory.
INSTANTIATE_TEST_SUITE_P(DosDrive, Inside,
                         testing::Values(InsideCase{"C:\\..\\..\\..\\ETC", "drive_c/ETC"},
                                         InsideCase{"..\\..\\..\\..", "drive_c"},
                                         InsideCase{"C:\\A\\.\\..\\.\\B", "drive_c/B"},
                                         InsideCase{"C:\\A/../../../etc", "drive_c/etc"},
                                         InsideCase{"C:\\\\\\X\\\\Y", "drive_c/X/Y"},
                                         InsideCase{"\\..\\..\\X", "drive_c/X"},
                                         InsideCase{"z:\\..\\..", "drive_z"},
                                         InsideCase{"C:NUL", "drive_c/A/NUL"},
                                         InsideCase{"CON", "drive_c/A/CON"}));
TEST_F(DosDrive, NulEndsThePath) {
  // The explicit length of 13 carries the string past its NUL; built from the literal alone, it
  // would end there and test nothing. Were the bytes after the NUL used, the ".." parts would
  // climb from KV to the drive's root.
  EXPECT_EQ(dos::hostPath(std::string("C:\\KV\0\\..\\..\\..", 13)), driveC() + "/KV");
}

// A link inside a drive that leads out of it is refused for writing, followed for reading.
TEST_F(DosDrive, LinkLeadingOutOfTheDriveIsNotWrittenThrough) {
  kt::TempDir outside;
  kt::writeFile(outside / "passwd", "root");
  ASSERT_EQ(dos::makeDirectory("C:\\IN"), dos::kOk);
  ASSERT_EQ(symlink(outside.path().c_str(), (driveC() + "/OUT").c_str()), 0);
  ASSERT_EQ(symlink((outside / "passwd").c_str(), (driveC() + "/P.BAT").c_str()), 0);
  // The target does not exist. An ordinary create through such a link would make the file outside
  // the drive, so the link itself has to be noticed, not just an existing target.
  ASSERT_EQ(symlink((outside / "none").c_str(), (driveC() + "/DANGLING").c_str()), 0);
  ASSERT_EQ(symlink("IN", (driveC() + "/HERE").c_str()), 0);
  dos::File file;
  // The last part is new and no link; the way out is the folder before it, so parent folders have
  // to be checked too.
  EXPECT_EQ(file.create("C:\\OUT\\NEW"), dos::kAccessDenied);
  EXPECT_EQ(file.create("c:\\p.bat"), dos::kAccessDenied);
  EXPECT_EQ(file.create("C:\\DANGLING"), dos::kAccessDenied);
  EXPECT_EQ(dos::makeDirectory("C:\\OUT\\DIR"), dos::kAccessDenied);
  EXPECT_EQ(dos::deleteFile("C:\\OUT\\passwd"), dos::kAccessDenied);
  std::string made;
  EXPECT_EQ(file.createTemporary("C:\\P.BAT", made), dos::kAccessDenied);
  EXPECT_EQ(file.createTemporary("C:\\OUT\\X", made), dos::kAccessDenied);
  EXPECT_EQ(file.create("C:\\HERE\\NEW"), dos::kOk);  // a link that stays inside
  EXPECT_EQ(file.close(), dos::kOk);
  EXPECT_TRUE(kt::exists(driveC() + "/IN/NEW"));
  // Reading may follow the link that create refused above. The checks after it prove that the
  // refused calls left no trace outside: the old bytes are intact and nothing new was made.
  EXPECT_EQ(file.open("C:\\P.BAT"), dos::kOk);
  EXPECT_EQ(kt::readFile(outside / "passwd"), "root");
  EXPECT_FALSE(kt::exists(outside / "NEW"));
  EXPECT_FALSE(kt::exists(outside / "DIR"));
  EXPECT_FALSE(kt::exists(outside / "none"));
}

// The order for replacing a file: create the temporary, write, flush, close, then replaceFile.
// Until that last call the target keeps its old bytes, so a failure at any earlier step loses
// nothing.
TEST_F(DosDrive, TemporaryFileReplacesTheFileKeepingItsBits) {
  ASSERT_EQ(dos::makeDirectory("C:\\K"), dos::kOk);
  kt::writeFile(driveC() + "/K/AUTOEXEC.BAT", "old");
  ASSERT_EQ(chmod((driveC() + "/K/AUTOEXEC.BAT").c_str(), 0640), 0);
  dos::File file;
  std::string made;
  ASSERT_EQ(file.createTemporary("c:\\k\\autoexec.bat", made), dos::kOk);
  // The temporary lies in the target's own folder, hence on the same file system, which a rename
  // needs.
  EXPECT_EQ(made.substr(0, made.rfind('/')), driveC() + "/K");
  size_t put = 0;
  ASSERT_EQ(file.write("new", 3, put), dos::kOk);
  ASSERT_EQ(file.flush(), dos::kOk);
  ASSERT_EQ(file.close(), dos::kOk);
  EXPECT_EQ(kt::readFile(driveC() + "/K/AUTOEXEC.BAT"), "old");
  ASSERT_EQ(dos::replaceFile(made, "c:\\k\\autoexec.bat"), dos::kOk);
  EXPECT_EQ(kt::readFile(driveC() + "/K/AUTOEXEC.BAT"), "new");
  EXPECT_FALSE(kt::exists(made));
  struct stat st {};
  ASSERT_EQ(stat((driveC() + "/K/AUTOEXEC.BAT").c_str(), &st), 0);
  // The mask drops the file type bits. 0640 tells kept permissions from fresh ones: under a umask
  // of 022 a new file would typically get 0644.
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  ASSERT_EQ(mkdir((driveC() + "/K/DIR").c_str(), 0777), 0);
  // A folder cannot be the target, and this is reported when the temporary is asked for, before
  // any data is written.
  EXPECT_EQ(file.createTemporary("C:\\K\\DIR", made), dos::kAccessDenied);
}

TEST_F(DosDrive, DiscardRemovesOnlyTheFileItMade) {
  dos::File file;
  ASSERT_EQ(file.create("C:\\PART"), dos::kOk);
  ASSERT_EQ(file.discard("C:\\PART"), dos::kOk);
  EXPECT_FALSE(kt::exists(driveC() + "/PART"));
  // A device can be opened as output, but discarding it must leave the device node in place, which
  // matters when the tests run as root.
  ASSERT_EQ(file.create("/dev/null"), dos::kOk);
  ASSERT_EQ(file.discard("/dev/null"), dos::kOk);
  EXPECT_TRUE(kt::exists("/dev/null"));
  ASSERT_EQ(file.create("C:\\ONE"), dos::kOk);
  kt::writeFile(driveC() + "/TWO", "");
  ASSERT_EQ(file.discard("C:\\TWO"), dos::kOk);  // another file: left alone
  EXPECT_TRUE(kt::exists(driveC() + "/TWO"));
}

// Outside the drives the current directory is reported as a host path, and changeDirectory accepts
// that path back. A caller can therefore remember where it was and return, whether or not that was
// on a drive.
TEST_F(DosDrive, CurrentDirectoryIsADosPathOnADrive) {
  EXPECT_EQ(dos::currentDirectory(), disk.path());
  std::string remembered = dos::currentDirectory();
  ASSERT_EQ(dos::makeDirectory("C:\\KELVANEX"), dos::kOk);
  ASSERT_EQ(dos::changeDirectory("c:\\kelvanex"), dos::kOk);
  EXPECT_EQ(dos::currentDirectory(), "C:\\KELVANEX");
  ASSERT_EQ(dos::changeDirectory("C:\\"), dos::kOk);
  EXPECT_EQ(dos::currentDirectory(), "C:\\");
  ASSERT_EQ(dos::changeDirectory(remembered), dos::kOk);
  EXPECT_EQ(dos::currentDirectory(), disk.path());
}

TEST_F(DosDrive, DirectoryErrorsAreDosErrors) {
  EXPECT_EQ(dos::changeDirectory("C:\\MISSING"), dos::kPathNotFound);
  // A missing parent gives kPathNotFound, since makeDirectory makes just the last part; a name
  // already taken gives kAccessDenied.
  EXPECT_EQ(dos::makeDirectory("C:\\ONE\\TWO"), dos::kPathNotFound);
  ASSERT_EQ(dos::makeDirectory("C:\\ONE"), dos::kOk);
  EXPECT_EQ(dos::makeDirectory("C:\\ONE"), dos::kAccessDenied);
  kt::writeFile(driveC() + "/plain", "");
  // The working directory is on no drive here, so "plain" means the file in the root of C written
  // above; a file is no directory to change to.
  EXPECT_EQ(dos::changeDirectory("plain"), dos::kPathNotFound);
}

TEST_F(DosDrive, SearchTakesOrdinaryFilesSortedByName) {
  kt::writeFile("b.txt", "bb");
  kt::writeFile("KVMAIN.EXE", "x");
  kt::writeFile(".hidden", "");
  kt::writeFile("a", "");
  ASSERT_EQ(mkdir("folder", 0777), 0);
  ASSERT_EQ(symlink("folder", "link"), 0);
  dos::FileSearch search;
  std::string names;
  for (int e = search.first(disk.path() + "/*.*"); e == dos::kOk; e = search.next())
    names += search.found().name + ",";
  // The order is by byte value, so the capital K comes before the small letters. The dot file, the
  // folder and the link to a folder are left out.
  EXPECT_EQ(names, "KVMAIN.EXE,a,b.txt,");
  // A finished search stays finished: asking again repeats the same error.
  EXPECT_EQ(search.next(), dos::kNoMoreFiles);
}

TEST_F(DosDrive, SearchForANameMatchesWithoutRegardToCase) {
  dos::FileSearch search;
  EXPECT_EQ(search.first(disk.path() + "/KVMAIN.EXE"), dos::kNoMoreFiles);
  kt::writeFile("kvmain.exe", "abc");
  ASSERT_EQ(search.first(disk.path() + "/KVMAIN.EXE"), dos::kOk);
  EXPECT_EQ(search.found().name, "kvmain.exe");
  EXPECT_EQ(search.found().size, 3);
  EXPECT_EQ(search.first("c:\\autoexec.bat"), dos::kNoMoreFiles);
  kt::writeFile(driveC() + "/AUTOEXEC.BAT", "");
  EXPECT_EQ(search.first("c:\\autoexec.bat"), dos::kOk);
  // A missing folder is told apart from a folder without a match, which gives kNoMoreFiles.
  EXPECT_EQ(search.first("missing\\*.*"), dos::kPathNotFound);
}

struct PatternCase {
  const char* name;
  const char* pattern;
  bool matches;
};

void PrintTo(const PatternCase& c, std::ostream* os) { *os << c.name << " " << c.pattern; }

// Matching works on the two strings alone, so these tests need no scratch HOME.
class Pattern : public testing::TestWithParam<PatternCase> {};

TEST_P(Pattern, MatchesDosWildcards) {
  EXPECT_EQ(dos::matchesPattern(GetParam().name, GetParam().pattern), GetParam().matches);
}

// As in DOS, "*.*" also takes a name without a dot. A "?" needs a character to stand for: "a?.c"
// takes ab.c but not a.c.
INSTANTIATE_TEST_SUITE_P(
    DosDrive, Pattern,
    testing::Values(PatternCase{"README", "*.*", true}, PatternCase{"a.b", "*.*", true},
                    PatternCase{"kvmain.exe", "KVMAIN.EXE", true},
                    PatternCase{"KVMAIN.EX", "KVMAIN.EXE", false},
                    PatternCase{"file.cgm", "*.CGM", true}, PatternCase{"file.pcx", "*.cgm", false},
                    PatternCase{"ab.c", "a?.c", true}, PatternCase{"a.c", "a?.c", false}));

TEST_F(DosDrive, FilesAreWrittenReadAndKeepAGivenTime) {
  dos::File out;
  ASSERT_EQ(out.create("C:\\data.bin"), dos::kOk);
  size_t put = 0;
  ASSERT_EQ(out.write("hello", 5, put), dos::kOk);
  EXPECT_EQ(put, 5u);
  dos::FileTime time{1'000'000'000, 123'456'789};
  // The time is set after the write, because a later write would move the modification time again.
  ASSERT_EQ(out.setTime(time), dos::kOk);
  ASSERT_EQ(out.close(), dos::kOk);

  dos::File in;
  ASSERT_EQ(in.open("c:\\DATA.BIN"), dos::kOk);
  char buffer[8];
  size_t got = 0;
  ASSERT_EQ(in.read(buffer, sizeof buffer, got), dos::kOk);
  EXPECT_EQ(std::string(buffer, got), "hello");
  // The first read took all 5 bytes although 8 were asked for. At the end of the file a read
  // succeeds with a count of 0, so callers must test the count to stop.
  ASSERT_EQ(in.read(buffer, sizeof buffer, got), dos::kOk);
  EXPECT_EQ(got, 0u);
  dos::FileTime read{};
  ASSERT_EQ(in.time(read), dos::kOk);
  EXPECT_EQ(read.tv_sec, time.tv_sec);
  EXPECT_EQ(read.tv_nsec, time.tv_nsec);
}

TEST_F(DosDrive, FileErrorsAreDosErrors) {
  dos::File file;
  EXPECT_EQ(file.open("missing.txt"), dos::kFileNotFound);
  EXPECT_EQ(file.create("C:\\NOWHERE\\x.txt"), dos::kPathNotFound);
  ASSERT_EQ(dos::makeDirectory("C:\\folder"), dos::kOk);
  // POSIX lets a folder be opened for reading, so a successful open alone does not show that the
  // name is a file.
  EXPECT_EQ(file.open("folder"), dos::kAccessDenied);
  EXPECT_EQ(file.create("folder"), dos::kAccessDenied);
}

// Writing to /dev/full fails with ENOSPC, yet the result is kOk with a count of 0. Callers must
// compare the count with what they asked for; the starting value of 99 proves that write sets it.
TEST_F(DosDrive, FullDiskIsAShortWrite) {
  dos::File full;
  ASSERT_EQ(full.create("/dev/full"), dos::kOk);
  size_t put = 99;
  EXPECT_EQ(full.write("data", 4, put), dos::kOk);
  EXPECT_EQ(put, 0u);
}

TEST_F(DosDrive, SameFileIsFoundByDeviceAndInode) {
  ASSERT_EQ(dos::makeDirectory("C:\\K"), dos::kOk);
  kt::writeFile(driveC() + "/K/A.EXE", "x");
  EXPECT_TRUE(dos::sameFile("C:\\K\\A.EXE", "c:\\k\\a.exe"));
  ASSERT_EQ(dos::changeDirectory("C:\\K"), dos::kOk);
  EXPECT_TRUE(dos::sameFile("A.EXE", "C:\\K\\A.EXE"));
  kt::writeFile(driveC() + "/K/B.EXE", "x");
  EXPECT_FALSE(dos::sameFile("A.EXE", "B.EXE"));
  // A file that does not exist is the same as no other, and the answer is false, not an error.
  EXPECT_FALSE(dos::sameFile("A.EXE", "C:\\K\\MISSING"));
}

// The listing is taken once by read and then answers each entry call, so files made later have to
// be reported with add.
TEST_F(DosDrive, FolderReadOnceFindsNamesWithoutRegardToCase) {
  ASSERT_EQ(dos::makeDirectory("C:\\K"), dos::kOk);
  kt::writeFile(driveC("K/ReadMe.Txt"), "");
  kt::writeFile(driveC("K/a.txt"), "");
  kt::writeFile(driveC("K/A.TXT"), "");
  dos::Folder folder;
  ASSERT_EQ(folder.read("c:\\k"), dos::kOk);
  EXPECT_EQ(folder.where().host, driveC("K"));
  EXPECT_EQ(folder.where().drive, 'c');
  EXPECT_EQ(folder.entry("README.TXT").host, driveC("K/ReadMe.Txt"));
  // Two names here differ in case alone. The exact spelling wins, and the match without regard to
  // case serves when there is none.
  EXPECT_EQ(folder.entry("A.TXT").host, driveC("K/A.TXT"));  // as written, when it exists
  EXPECT_EQ(folder.entry("a.txt").host, driveC("K/a.txt"));
  EXPECT_EQ(folder.entry("New.Exe").host, driveC("K/New.Exe"));
  folder.add("New.Exe");  // made since the folder was read: found without reading it again
  EXPECT_EQ(folder.entry("NEW.EXE").host, driveC("K/New.Exe"));
  EXPECT_EQ(folder.read("C:\\MISSING"), dos::kPathNotFound);
}

TEST_F(DosDrive, FollowingLinksKeepsWritesInsideTheDrive) {
  kt::TempDir outside;
  ASSERT_EQ(dos::makeDirectory("C:\\BOOT"), dos::kOk);
  kt::writeFile(driveC("BOOT/DOS.BAT"), "");
  ASSERT_EQ(symlink("BOOT/DOS.BAT", driveC("AUTOEXEC.BAT").c_str()), 0);
  // A link to a link: following has to go on until a real file is reached.
  ASSERT_EQ(symlink("AUTOEXEC.BAT", driveC("CHAIN.BAT").c_str()), 0);
  ASSERT_EQ(symlink((outside / "x").c_str(), driveC("OUT.BAT").c_str()), 0);
  kt::writeFile(outside / "x", "");
  // The expected path is canonical because the scratch folder itself may be reached through links,
  // which followLinks also resolves when it follows one.
  const std::string real = std::filesystem::canonical(driveC("BOOT/DOS.BAT"));
  for (const char* name : {"c:\\autoexec.bat", "C:\\CHAIN.BAT"}) {
    dos::Resolved path = dos::resolve(name);
    EXPECT_EQ(dos::followLinks(path), dos::kOk) << name;
    EXPECT_EQ(path.host, real) << name;
  }
  dos::Resolved plain = dos::resolve("C:\\BOOT\\DOS.BAT"), out = dos::resolve("C:\\OUT.BAT");
  EXPECT_EQ(dos::followLinks(plain), dos::kOk);
  // A path that is no link keeps its host path as resolve gave it.
  EXPECT_EQ(plain.host, driveC("BOOT/DOS.BAT"));
  EXPECT_EQ(dos::followLinks(out), dos::kAccessDenied);
}

struct SignalCase {
  int sig;
  bool handlerBefore;  // a handler of the program's (as the text screen's) was in place
};

void PrintTo(const SignalCase& c, std::ostream* os) {
  *os << strsignal(c.sig) << (c.handlerBefore ? ", after a handler" : "");
}

class SignalEnds : public DosDrive, public testing::WithParamInterface<SignalCase> {};

// Where the handler that was in place leaves a mark before the signal's default course.
std::string markPath;

// Runs as a signal handler, so it keeps to calls that POSIX allows there. Restoring the default
// action before raising the signal again makes the process end by that signal, which the parent
// checks, and not by an exit code.
void markAndEnd(int sig) {
  int fd = open(markPath.c_str(), O_WRONLY | O_CREAT, 0600);
  if (fd >= 0) close(fd);
  signal(sig, SIG_DFL);
  raise(sig);
}

// A signal that ends the program removes the temporary file, leaves the file it
// was to replace as it was, runs the handler that was in place, and ends the
// program by that signal.
TEST_P(SignalEnds, RemoveTheTemporaryFile) {
  ASSERT_EQ(dos::makeDirectory("C:\\K"), dos::kOk);
  kt::writeFile(driveC("K/A.EXE"), "old");
  // Set before the fork, so that the child's handler has the path and the parent knows where to
  // look.
  markPath = home / "mark";
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t child = fork();
  if (child == 0) {
    close(ready[0]);
    // Installed before createTemporary, so that it is the handler already in place when the
    // temporary file's own clean-up is set up.
    if (GetParam().handlerBefore) signal(GetParam().sig, markAndEnd);
    dos::File file;
    std::string made;
    // _exit ends the child without running the test framework's clean-up or flushing output
    // buffers copied from the parent.
    if (file.createTemporary("C:\\K\\A.EXE", made) != dos::kOk) _exit(1);
    size_t put = 0;
    file.write("new, not yet whole", 18, put);
    made += "\n";
    // Sending the name also tells the parent that the temporary file exists and is partly written,
    // so the signal cannot come too early. The newline marks the end of the name.
    if (write(ready[1], made.data(), made.size()) < 0) _exit(1);
    for (;;) pause();
  }
  // The parent must close its copy of the writing end; otherwise the read below would wait forever
  // if the child ended without sending a name.
  close(ready[1]);
  std::string made;
  char c = 0;
  while (read(ready[0], &c, 1) == 1 && c != '\n') made += c;
  close(ready[0]);
  ASSERT_FALSE(made.empty());
  EXPECT_TRUE(kt::exists(made));
  kill(child, GetParam().sig);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // An exit code would not do: a shell or other parent must see that the signal ended the program.
  EXPECT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), GetParam().sig);
  EXPECT_FALSE(kt::exists(made));
  EXPECT_EQ(kt::readFile(driveC("K/A.EXE")), "old");
  // The mark must be there exactly when a handler was installed, which shows that the clean-up
  // passes the signal on to it.
  EXPECT_EQ(kt::exists(home / "mark"), GetParam().handlerBefore);
}

INSTANTIATE_TEST_SUITE_P(DosDrive, SignalEnds,
                         testing::Values(SignalCase{SIGINT, false}, SignalCase{SIGTERM, false},
                                         SignalCase{SIGHUP, false}, SignalCase{SIGQUIT, false},
                                         SignalCase{SIGINT, true}, SignalCase{SIGTERM, true}));

// An errno value and the DOS error number it must become. The numbers are written out, not taken
// from the dos constants, so a changed constant fails here.
struct ErrnoCase {
  int errnum;
  int error;
};

void PrintTo(const ErrnoCase& c, std::ostream* os) { *os << c.errnum; }

class ErrnoTable : public testing::TestWithParam<ErrnoCase> {};

TEST_P(ErrnoTable, GivesTheDosError) {
  EXPECT_EQ(dos::errorFromErrno(GetParam().errnum), GetParam().error);
}

// ENOENT and ENOTDIR stay apart, as 2 and 3: a missing file is a different error from a path that
// leads through something that is no folder.
INSTANTIATE_TEST_SUITE_P(DosDrive, ErrnoTable,
                         testing::Values(ErrnoCase{ENOENT, 2}, ErrnoCase{ENOTDIR, 3},
                                         ErrnoCase{EACCES, 5}, ErrnoCase{EMFILE, 4},
                                         ErrnoCase{ENOSPC, 29}, ErrnoCase{EROFS, 19},
                                         ErrnoCase{EOWNERDEAD, 31}));

}  // namespace
