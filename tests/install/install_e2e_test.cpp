// The installer program, run on real folders with keys piped in.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/run.h"

namespace {

// A program disk and a HOME holding the DOS drives.
class InstallRun : public testing::Test {
 protected:
  // KVMAIN.EXE is the file by which the installer knows its disk. The other two give a copy of
  // some length and an empty one.
  void SetUp() override {
    kt::writeFile(disk / "KVMAIN.EXE", "menu program");
    kt::writeFile(disk / "TINTWORK.EXE", std::string(5000, 't'));
    kt::writeFile(disk / "README.TXT", "");
    setTime(disk / "TINTWORK.EXE", 700'000'000);
  }
  // Runs the installer from the program disk with HOME in the scratch folder. The keys follow the
  // order of the screens: the first leaves the welcome, those up to \r edit the target folder, and
  // the last answers whether to alter the batch file. Where the string stops, the input ends.
  kt::RunResult install(const std::string& keys) {
    kt::RunOptions options;
    options.cwd = disk.path();
    options.input = keys;
    options.env = {"HOME=" + home.path()};
    return kt::run({kt::bin("kelvane-install")}, options);
  }
  std::string c(const std::string& rest) const { return home / (".kelvane/drive_c/" + rest); }
  // The first two folders may already exist, so their results are ignored; the last one must be
  // new. A failed ASSERT leaves only this helper, and the test itself goes on.
  void makeOnC(const std::string& rest) const {
    mkdir((home / ".kelvane").c_str(), 0777);
    mkdir((home / ".kelvane/drive_c").c_str(), 0777);
    ASSERT_EQ(mkdir(c(rest).c_str(), 0777), 0);
  }
  static void setTime(const std::string& path, time_t seconds) {
    // The first entry is the access time and the second the modification time. The quarter second
    // shows whether a copy keeps more than whole seconds.
    timespec times[2] = {{seconds, 0}, {seconds, 250'000'000}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }
  // If stat fails the time stays zero, which matches no time set here, so a missing copy fails the
  // comparison.
  static timespec modified(const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mtim;
  }
  // The program disk's files are all in the folder, with their contents.
  void expectCopiesIn(const std::string& folder) const {
    // Existence is checked apart from the contents because README.TXT is empty, and equal empty
    // strings would say little about it.
    for (const char* name : {"KVMAIN.EXE", "TINTWORK.EXE", "README.TXT"}) {
      EXPECT_TRUE(kt::exists(folder + "/" + name)) << name;
      EXPECT_EQ(kt::readFile(folder + "/" + name), kt::readFile(disk / name)) << name;
    }
  }

  kt::TempDir home, disk;
};

TEST_F(InstallRun, WrongDiskCopiesNothing) {
  ASSERT_EQ(unlink((disk / "KVMAIN.EXE").c_str()), 0);
  // These keys would carry a whole installation through, so the missing drive folder below shows
  // that the run stopped at the disk check.
  kt::RunResult r = install("x\ry");
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.out, "");  // not a terminal: nothing is drawn
  EXPECT_EQ(r.err, "kelvane-install: KVMAIN.EXE is not in " + disk.path() +
                       ": to begin installation change drive to Kelvane Program Disk and type "
                       "INSTALL.\n");
  EXPECT_FALSE(kt::exists(home / ".kelvane"));
}

TEST_F(InstallRun, EscAfterTheWelcomeEndsWithoutCopying) {
  for (const char* keys : {"\x1b", ""}) {  // the end of the input answers Esc
    kt::RunResult r = install(keys);
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err, "kelvane-install: installation ended with Esc; nothing copied.\n");
    EXPECT_FALSE(kt::exists(c("KELVANEX")));
  }
}

TEST_F(InstallRun, EnterAcceptsTheDefaultAndCopiesWithContentsAndTimes) {
  // x leaves the welcome, Enter takes the default C:\KELVANEX and n declines the change to the
  // batch file.
  kt::RunResult r = install("x\rn");
  EXPECT_EQ(r.exitCode, 0);
  // Without a screen, standard error says what the final screen shows and where the suite went.
  EXPECT_EQ(r.err,
            "kelvane-install: Kelvane Installation successfully completed; c:\\autoexec.bat not "
            "altered.\n"
            "Kelvane is installed in " +
                c("KELVANEX") +
                ".\n"
                "To start it from any directory, add this line to ~/.profile:\n"
                "export PATH=\"" +
                c("KELVANEX") + ":$PATH\"\n");
  EXPECT_EQ(r.out, "");
  expectCopiesIn(c("KELVANEX"));
  timespec t = modified(c("KELVANEX/TINTWORK.EXE"));
  EXPECT_EQ(t.tv_sec, 700'000'000);
  EXPECT_EQ(t.tv_nsec, 250'000'000);
  EXPECT_FALSE(kt::exists(c("autoexec.bat")));
}

TEST_F(InstallRun, HiddenFilesAndFoldersAreNotCopied) {
  kt::writeFile(disk / ".hidden", "h");
  ASSERT_EQ(mkdir((disk / "SUBDIR").c_str(), 0777), 0);
  EXPECT_EQ(install("x\rn").exitCode, 0);
  EXPECT_FALSE(kt::exists(c("KELVANEX/.hidden")));
  EXPECT_FALSE(kt::exists(c("KELVANEX/SUBDIR")));
}

TEST_F(InstallRun, BackslashAndSubTypedAfterTheDefault) {
  // The parent has to exist already, because the installer makes only the last folder of the
  // target.
  makeOnC("KELVANEX");
  EXPECT_EQ(install("x\\sub\rn").exitCode, 0);
  expectCopiesIn(c("KELVANEX/SUB"));
}

TEST_F(InstallRun, IgnoredKeysInTheFieldDoNotEndOrChangeIt) {
  // Esc ends the run at the welcome but is passed over in the field, as are the space and the
  // characters *, ? and |.
  EXPECT_EQ(install("x\x1b *?|\rn").exitCode, 0);
  expectCopiesIn(c("KELVANEX"));
}

TEST_F(InstallRun, BackspaceOnAnEmptyFieldLeavesItEmpty) {
  // The default C:\KELVANEX has 11 characters, so three of the 14 Backspaces meet an empty field.
  // The typed name comes out in capitals.
  EXPECT_EQ(install("x" + std::string(14, '\x7f') + "c:\\new\rn").exitCode, 0);
  expectCopiesIn(c("NEW"));
}

TEST_F(InstallRun, The33rdCharacterIsNotTaken) {
  // The default's 11 characters and 21 more make 32, which fills the field; the b would be the
  // 33rd.
  EXPECT_EQ(install("x" + std::string(21, 'a') + "b\rn").exitCode, 0);
  expectCopiesIn(c("KELVANEX" + std::string(21, 'A')));
}

TEST_F(InstallRun, TargetEndingInABackslashStillTakesTheCopies) {
  EXPECT_EQ(install("x\\\rn").exitCode, 0);  // C:\KELVANEX\ gives C:\KELVANEX\\KVMAIN.EXE
  expectCopiesIn(c("KELVANEX"));
}

TEST_F(InstallRun, PathLinesOfTheBatchFileAreExtendedAndTheOldOneKept) {
  // The lines cover the forms of PATH: lower case with a space, an equals sign with a closing
  // semicolon, which must not be doubled, and SET PATH, which is left alone.
  std::string old =
      kt::crlf({"@ECHO OFF", "path c:\\dos", "PATH=C:\\WINDOWS;", "SET PATH=C:\\X", "PATH C:\\A"});
  makeOnC("KELVANEX");
  kt::writeFile(c("AUTOEXEC.BAT"), old);
  EXPECT_EQ(install("x\ry").exitCode, 0);
  EXPECT_EQ(kt::readFile(c("AUTOEXEC.BAT")),
            kt::crlf({"@ECHO OFF", "path c:\\dos;C:\\KELVANEX", "PATH=C:\\WINDOWS;C:\\KELVANEX",
                      "SET PATH=C:\\X", "PATH C:\\A;C:\\KELVANEX"}));
  EXPECT_EQ(kt::readFile(c("autoexec.bak")), old);
  // The file is found whatever the case of its name and keeps its own spelling, so no second file
  // in small letters may appear beside it.
  EXPECT_FALSE(kt::exists(c("autoexec.bat")));
}

TEST_F(InstallRun, BatchFileWithLineFeedsAndNoPathIsWrittenBackWithCrLf) {
  makeOnC("KELVANEX");
  // The line feeds have no carriage returns and the last line has no ending at all. With no PATH
  // line to extend, only the line endings change.
  kt::writeFile(c("autoexec.bat"), "@ECHO OFF\nPROMPT $P$G");
  EXPECT_EQ(install("x\rY").exitCode, 0);
  EXPECT_EQ(kt::readFile(c("autoexec.bat")), kt::crlf({"@ECHO OFF", "PROMPT $P$G"}));
}

TEST_F(InstallRun, RunningTwiceExtendsThePathLineTwice) {
  makeOnC("KELVANEX");
  kt::writeFile(c("autoexec.bat"), kt::crlf({"PATH=C:\\DOS"}));
  EXPECT_EQ(install("x\ry").exitCode, 0);
  // The installer does not look for its folder in the PATH line, so a second run adds it again.
  EXPECT_EQ(install("x\ry").exitCode, 0);
  EXPECT_EQ(kt::readFile(c("autoexec.bat")), kt::crlf({"PATH=C:\\DOS;C:\\KELVANEX;C:\\KELVANEX"}));
}

TEST_F(InstallRun, NewBatchFileHoldsTheSinglePathLine) {
  kt::RunResult r = install("x\rqy");  // keys other than y and n are passed over
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(kt::readFile(c("autoexec.bat")), "PATH=C:\\KELVANEX\r\n");
}

TEST_F(InstallRun, AnswerNLeavesTheBatchFileUntouched) {
  makeOnC("KELVANEX");
  std::string old = kt::crlf({"PATH=C:\\DOS"});
  kt::writeFile(c("AUTOEXEC.BAT"), old);
  for (const char* keys : {"x\rn", "x\rN", "x\r"}) {  // the end of the input answers n
    EXPECT_EQ(install(keys).exitCode, 0);
    EXPECT_EQ(kt::readFile(c("AUTOEXEC.BAT")), old);
    EXPECT_FALSE(kt::exists(c("autoexec.bak")));
  }
}

// Source and target are the same files here, so a copy that emptied its target before reading the
// source would lose them.
TEST_F(InstallRun, ProgramDiskAsTargetKeepsItsFiles) {
  makeOnC("KELVANEX");
  for (const char* name : {"KVMAIN.EXE", "TINTWORK.EXE", "README.TXT"})
    kt::writeFile(c("KELVANEX/") + name, kt::readFile(disk / name));
  kt::RunOptions options;
  // The run starts in the target folder itself; install() would start it in the separate program
  // disk.
  options.cwd = c("KELVANEX");
  options.input = "x\rn";
  options.env = {"HOME=" + home.path()};
  EXPECT_EQ(kt::run({kt::bin("kelvane-install")}, options).exitCode, 0);
  expectCopiesIn(c("KELVANEX"));
}

TEST_F(InstallRun, TargetThatCannotBeMadeStopsWithTheDosErrorNamingTheMissingParent) {
  kt::RunResult r = install("x\\sub\rn");  // C:\KELVANEX does not exist: one level only
  // The exit code is the DOS error number: 3 for a missing path here, 5 for a file that cannot be
  // created in the next test.
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err,
            "kelvane-install: DOS error 3: cannot make directory C:\\KELVANEX\\SUB: its parent "
            "C:\\KELVANEX does not exist (only the last folder is made)\n");
  EXPECT_FALSE(kt::exists(c("KELVANEX")));
}

TEST_F(InstallRun, BackupThatCannotBeWrittenStopsAndKeepsTheBatchFile) {
  makeOnC("autoexec.bak");  // a folder where the backup goes
  std::string old = kt::crlf({"PATH=C:\\DOS"});
  kt::writeFile(c("autoexec.bat"), old);
  kt::RunResult r = install("x\ry");
  EXPECT_EQ(r.exitCode, 5);
  EXPECT_EQ(r.err, "kelvane-install: DOS error 5: cannot create c:\\autoexec.bak\n");
  // The backup is made before the batch file is rewritten, so its failure must leave the old text
  // in place.
  EXPECT_EQ(kt::readFile(c("autoexec.bat")), old);
}

struct ArgumentCase {
  std::vector<std::string> args;
  int exitCode;
  std::string out;  // standard output begins with it
  std::string err;
};

// GoogleTest finds this by argument-dependent lookup and prints the arguments in its messages
// instead of the raw bytes of the struct.
void PrintTo(const ArgumentCase& c, std::ostream* os) {
  for (const std::string& arg : c.args) *os << arg << " ";
}

class Arguments : public InstallRun, public testing::WithParamInterface<ArgumentCase> {};

// Run from the program disk's folder: --help and --version answer and install
// nothing; any other argument (as another project's `install -m 755 a b`) is
// refused with the usage line, and nothing is copied or made.
TEST_P(Arguments, AnswerOrRefuseWithoutInstalling) {
  kt::RunOptions options;
  options.cwd = disk.path();
  // The keys would complete an installation if the program went on to read them, which gives the
  // check for a missing drive folder its force.
  options.input = "x\ry";
  options.env = {"HOME=" + home.path()};
  std::vector<std::string> argv = {kt::bin("kelvane-install")};
  argv.insert(argv.end(), GetParam().args.begin(), GetParam().args.end());
  kt::RunResult r = kt::run(argv, options);
  EXPECT_EQ(r.exitCode, GetParam().exitCode);
  EXPECT_EQ(r.out.substr(0, GetParam().out.size()), GetParam().out);
  // Every output begins with the empty string, so the prefix check above proves nothing for a
  // refusal; silence needs a check of its own.
  if (GetParam().out.empty()) {
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(r.err, GetParam().err);
  EXPECT_FALSE(kt::exists(home / ".kelvane"));
}

const std::string kUsage = "usage: kelvane-install [--help | --version]  (no other arguments)\n";

// Code 64 is the customary one for wrong usage. --help and --version count only when alone: both
// together are refused, as are an empty argument and -h.
INSTANTIATE_TEST_SUITE_P(
    InstallRun, Arguments,
    testing::Values(ArgumentCase{{"--help"}, 0, "usage: kelvane-install\n", ""},
                    ArgumentCase{{"--version"}, 0, "kelvane-install (Kelvane) 1.0\n", ""},
                    ArgumentCase{{"-m", "755", "a", "b"}, 64, "", kUsage},
                    ArgumentCase{{"--help", "--version"}, 64, "", kUsage},
                    ArgumentCase{{""}, 64, "", kUsage}, ArgumentCase{{"-h"}, 64, "", kUsage}));

// The installer page's recipe, with keys from a pipe, runs as written (on the programs of this
// build).
TEST(InstallDocs, ThrowawayProgramDiskRecipeRuns) {
  std::string readme = kt::readFile(kt::source("docs/install.md"));
  // The recipe is the first sh block after this heading, so the heading's wording and the block's
  // place in the page are part of the test. The 6 skips the opening fence with its line feed.
  size_t at = readme.find("**Try it on a throwaway program disk.**");
  ASSERT_NE(at, std::string::npos);
  size_t start = readme.find("```sh\n", at) + 6;
  std::string recipe = readme.substr(start, readme.find("```", start) - start);
  std::string script;
  for (std::string line : kt::lines(recipe)) {
    // Steps marked for a terminal are left out, because here the keys come from a pipe.
    if (line.find("# in a terminal") != std::string::npos) continue;
    const std::string bin = std::string(KELVANE_BIN_DIR);
    // This prefix goes first, since the build folder is put in as a path of its own:
    // $OLDPWD/build/bin/x becomes build/bin/x and then the value of KELVANE_BIN_DIR followed by
    // /x.
    for (size_t p = line.find("$OLDPWD/"); p != std::string::npos; p = line.find("$OLDPWD/"))
      line.erase(p, 8);
    // The search goes on behind the inserted path, which may itself contain build/bin and would
    // otherwise be replaced without end.
    for (size_t p = line.find("build/bin"); p != std::string::npos;
         p = line.find("build/bin", p + bin.size()))
      line.replace(p, 9, bin);
    script += line + "\n";
  }
  kt::RunOptions options;
  options.cwd = kt::source("");
  // With -e the shell stops at the first step that fails, so a broken step shows in the exit code
  // instead of being covered by later ones.
  kt::RunResult r = kt::run({"/bin/bash", "-ec", script}, options);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("/.kelvane/drive_c/KELVANEX/mflist\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("PATH=C:\\KELVANEX\r\n"), std::string::npos) << r.out;
  // The folder named as it is: HOME of the run is a temporary one.
  EXPECT_NE(r.err.find("export PATH=\"/"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("/.kelvane/drive_c/KELVANEX:$PATH\""), std::string::npos) << r.err;
  // The line must spell the folder out, because HOME in the shell that reads it may be another
  // folder.
  EXPECT_EQ(r.err.find("$HOME"), std::string::npos) << r.err;
}

}  // namespace
