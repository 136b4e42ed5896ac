// The builder's command line: arguments, messages, exit codes and failing files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/files.h"
#include "support/run.h"

namespace {

// Starts mfbuild with different arguments and files through kt::run and checks the exit code, the
// text on standard error and the files left behind. Most tests share one small input, kText, and
// the metafile it must give, kBytes, so one comparison tells a complete result. The exit codes
// expected are 255 for wrong arguments, 1 for a file that cannot be opened, 3 for a read or write
// that fails, and 0 for success, help and version.
const std::string kText = kt::crlf({".code 1", "S", ".code 201", "7", ".code 2"});
// 0022 is element 1 with two bytes, the count 1 and S; 2022 is element 201 with the word 7; 0040
// is End Metafile.
const std::string kBytes = kt::bytes({0x00, 0x22, 0x01, 'S', 0x20, 0x22, 0x00, 0x07, 0x00, 0x40});

TEST(Command, NeedsAnArgument) {
  kt::RunResult r = kt::run({kt::bin("mfbuild")});
  EXPECT_EQ(r.exitCode, 255);
  EXPECT_EQ(r.err, kt::bin("mfbuild") + ": syntax <filename>\n");
}

TEST(Command, RefusesAnOptionAsTheOutputName) {
  kt::TempDir dir;
  kt::RunOptions here;
  // The option would be a relative file name, so a file created from it would land in this folder,
  // where the exists check looks.
  here.cwd = dir.path();
  for (const char* option : {"--help", "-h", "-o"}) {
    kt::RunResult r = kt::run({kt::bin("mfbuild"), option, "in.txt"}, here);
    EXPECT_EQ(r.exitCode, 255) << option;
    // rfind from position 0 can match only at the start, so the beginning is fixed and the rest of
    // the usage text is free.
    EXPECT_EQ(r.err.rfind(kt::bin("mfbuild") + ": syntax <filename>\nusage: ", 0), 0u) << r.err;
    EXPECT_FALSE(kt::exists(dir / option)) << option;
  }
  // A lone "-" stays a file name.
  here.input = kText;
  // With no second argument the text comes from here.input.
  EXPECT_EQ(kt::run({kt::bin("mfbuild"), "-"}, here).exitCode, 0);
  EXPECT_EQ(kt::readFile(dir / "-"), kBytes);
}

TEST(Command, ReadsTheNamedFileOrStandardInput) {
  kt::TempDir dir;
  kt::writeFile(dir / "in.txt", kText);
  // The output comes first, then the input; a third argument is ignored.
  kt::RunResult fromFile = kt::run({kt::bin("mfbuild"), dir / "a.cgm", dir / "in.txt", "extra"});
  EXPECT_EQ(fromFile.exitCode, 0) << fromFile.err;
  EXPECT_EQ(fromFile.err, "");
  EXPECT_EQ(kt::readFile(dir / "a.cgm"), kBytes);
  EXPECT_EQ(kt::readFile(dir / "in.txt"), kText);  // the input is left as it was

  kt::RunOptions options;
  options.input = kText;
  kt::RunResult fromStdin = kt::run({kt::bin("mfbuild"), dir / "b.cgm"}, options);
  EXPECT_EQ(fromStdin.exitCode, 0) << fromStdin.err;
  EXPECT_EQ(fromStdin.err, "");  // no hint when standard input is no terminal
  EXPECT_EQ(kt::readFile(dir / "b.cgm"), kBytes);
}

TEST(Command, ReplacesAnExistingOutput) {
  kt::TempDir dir;
  kt::writeFile(dir / "in.txt", kText);
  // 100 bytes are more than the 10 of kBytes, so an old tail left behind would show.
  kt::writeFile(dir / "a.cgm", std::string(100, 'x'));
  kt::RunResult r = kt::run({kt::bin("mfbuild"), dir / "a.cgm", dir / "in.txt"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(kt::readFile(dir / "a.cgm"), kBytes);
}

// The input is opened first: a mistyped input leaves the output as it was.
TEST(Command, OpensTheInputBeforeTheOutput) {
  kt::TempDir dir;
  kt::writeFile(dir / "a.cgm", "old");
  kt::RunResult r = kt::run({kt::bin("mfbuild"), dir / "a.cgm", dir / "missing.txt"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err, kt::bin("mfbuild") + ": file open error for " + dir / "missing.txt" +
                       ", in r mode: No such file or directory\n");
  EXPECT_EQ(kt::readFile(dir / "a.cgm"), "old");
}

TEST(Command, ReportsAnOutputThatCannotBeOpened) {
  kt::TempDir dir;
  kt::writeFile(dir / "in.txt", kText);
  std::string out = dir / "no/such/dir.cgm";
  kt::RunResult r = kt::run({kt::bin("mfbuild"), out, dir / "in.txt"});
  EXPECT_EQ(r.exitCode, 1);
  // The exit code is the same as for a missing input; the mode, wb in place of r, tells the two
  // apart.
  EXPECT_EQ(r.err, kt::bin("mfbuild") + ": file open error for " + out +
                       ", in wb mode: No such file or directory\n");
}

TEST(Command, AnswersHelpAndVersion) {
  kt::RunResult help = kt::run({kt::bin("mfbuild"), "--help"});
  EXPECT_EQ(help.exitCode, 0);
  // Help that was asked for goes to standard output, unlike the usage text after a refused option.
  EXPECT_EQ(help.out.rfind("usage: mfbuild OUT.cgm [IN.txt]\n", 0), 0u) << help.out;
  EXPECT_EQ(help.err, "");
  kt::RunResult version = kt::run({kt::bin("mfbuild"), "--version"});
  EXPECT_EQ(version.exitCode, 0);
  EXPECT_EQ(version.out, "mfbuild (Kelvane) 1.0\n");
  EXPECT_EQ(version.err, "");
}

TEST(Command, NamesItselfAsStarted) {
  kt::TempDir dir;
  kt::RunOptions options;
  options.cwd = KELVANE_BIN_DIR;
  kt::RunResult r = kt::run({"./mfbuild"}, options);
  EXPECT_EQ(r.exitCode, 255);
  // Messages begin with the name the program was started by, here a relative one.
  EXPECT_EQ(r.err, "./mfbuild: syntax <filename>\n");
}

TEST(Command, NeverReportsAFailedWriteAsSuccess) {
  kt::TempDir dir;
  kt::writeFile(dir / "in.txt", kText);
  // /dev/full opens normally and fails each write with ENOSPC, hence 3 and not 1. Ten bytes can
  // wait in a buffer until the end, so the outcome of the last flush has to be checked too.
  kt::RunResult r = kt::run({kt::bin("mfbuild"), "/dev/full", dir / "in.txt"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err, kt::bin("mfbuild") + ": write error on /dev/full: No space left on device\n");
}

TEST(Command, FailsAWriteMetMidwayAsOneMetAtTheEnd) {
  // Far more output than one block: the first block's write already fails.
  kt::TempDir dir;
  std::vector<std::string> lines{".code 1", "S"};
  // Each element has 8000 words, below the limit of 16383, so the text itself is valid and only
  // the write can fail. One element comes to 4 + 16000 bytes, the whole output to about 1.6 MB.
  for (int element = 0; element < 100; ++element) {
    lines.push_back(".code 401");
    for (int point = 0; point < 4000; ++point) lines.push_back("      1\t      2");
  }
  kt::writeFile(dir / "in.txt", kt::crlf(lines));
  kt::RunResult r = kt::run({kt::bin("mfbuild"), "/dev/full", dir / "in.txt"});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err, kt::bin("mfbuild") + ": write error on /dev/full: No space left on device\n");
}

TEST(Command, ReportsAnInputThatCannotBeRead) {
  kt::TempDir dir;
  // On Linux a directory can be opened for reading and fails only at the first read, hence a read
  // error with exit code 3.
  kt::RunResult r = kt::run({kt::bin("mfbuild"), dir / "a.cgm", dir.path()});
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_EQ(r.err, kt::bin("mfbuild") + ": read error on " + dir.path() + ": Is a directory\n");
}

}  // namespace
