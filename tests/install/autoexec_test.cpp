// PATH lines of the batch file, and text files read and written line by line.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"
#include "install/textfile.h"

namespace {

struct PathCase {
  std::string line;
  std::string extended;
};

// Shortens what gtest prints for a case, since some lines run to 3000 characters.
void PrintTo(const PathCase& c, std::ostream* os) { *os << c.line.substr(0, 16); }

class PathLine : public testing::TestWithParam<PathCase> {};

TEST_P(PathLine, GetsTheTargetDirectoryWhenItBeginsWithPath) {
  EXPECT_EQ(install::extendPathLine(GetParam().line, "C:\\KELVANEX"), GetParam().extended);
}

// Only the first four letters decide, in either case: Pathfinder.exe is extended, while a leading
// space or SET prevents it. A semicolon is added unless the line already ends in one. The line of
// 250 characters grows by 12 to 262, so nothing is cut at 255.
INSTANTIATE_TEST_SUITE_P(
    InstallTest, PathLine,
    testing::Values(PathCase{"path c:\\dos", "path c:\\dos;C:\\KELVANEX"},
                    PathCase{"PATH=C:\\DOS;", "PATH=C:\\DOS;C:\\KELVANEX"},
                    PathCase{"PATH", "PATH;C:\\KELVANEX"},
                    PathCase{"Pathfinder.exe", "Pathfinder.exe;C:\\KELVANEX"},
                    PathCase{"SET PATH=C:\\DOS", "SET PATH=C:\\DOS"},
                    PathCase{" PATH=C:\\DOS", " PATH=C:\\DOS"}, PathCase{"PAT", "PAT"},
                    PathCase{"", ""}, PathCase{"@ECHO OFF", "@ECHO OFF"},
                    PathCase{"PATH=" + std::string(245, 'X'),
                             "PATH=" + std::string(245, 'X') + ";C:\\KELVANEX"},
                    PathCase{"path " + std::string(3000, 'X') + ";",
                             "path " + std::string(3000, 'X') + ";C:\\KELVANEX"}));

using it::InstallTest;

// Lines are kept whole however long: a batch file is never cut.
TEST_F(InstallTest, LinesAreReadWithEitherLineEndAndKeptWhole) {
  writeOnC("in.txt", "one\r\ntwo\n" + std::string(3000, 'x') + "\r\nlast");
  install::LineReader reader("c:\\in.txt");
  std::string line;
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line, "two");
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line, std::string(3000, 'x'));
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line, "last");
  // The last line counts although no line end follows it. After that the reader stays at its end,
  // and with no Ctrl-Z there is no rest to hand out.
  EXPECT_FALSE(reader.readLine(line));
  EXPECT_FALSE(reader.readLine(line));
  EXPECT_FALSE(reader.readRest(line));
}

TEST_F(InstallTest, CtrlZEndsTheTextAndTheRestIsKept) {
  // The Ctrl-Z belongs to the rest, so joining the lines and the rest loses no byte of the file.
  std::string rest = "\x1atwo\r\n" + std::string(1000, 'r');
  writeOnC("in.txt", "one\r\n" + rest);
  install::LineReader reader("c:\\in.txt");
  std::string line;
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_FALSE(reader.readLine(line));
  // The rest arrives in blocks of no promised size, hence the loop until readRest returns false.
  std::string kept, block;
  while (reader.readRest(block)) kept += block;
  EXPECT_EQ(kept, rest);
}

TEST_F(InstallTest, LinesAreWrittenWithCrLfAndAFullDiskStopsTheInstaller) {
  {
    install::LineWriter writer("c:\\out.txt");
    for (int i = 0; i < 200; ++i) writer.writeLine("line");
    writer.close();
  }
  // Four letters plus CR and LF make 6 bytes a line.
  EXPECT_EQ(kt::readFile(driveC("out.txt")).size(), 200u * 6);
  // The user keeps the old file whole, and no temporary file is left beside it.
  it::FileSizeLimit full(1000);
  // Each line now takes 16 + 2 bytes, so 200 lines need 3600, well past the limit of 1000. Both
  // the writing and close() are inside the try because either may be where the failure surfaces.
  try {
    install::LineWriter writer("c:\\out.txt");
    for (int i = 0; i < 200; ++i) writer.writeLine("PATH=C:\\KELVANEX");
    writer.close();
    FAIL() << "a full disk was not reported";
  } catch (const install::DosFailure& failure) {
    EXPECT_EQ(failure.error, 29);
  }
  // The contents are still those of the first writer: new text takes the old file's place only
  // after all of it has been written.
  EXPECT_EQ(kt::readFile(driveC("out.txt")), kt::crlf(std::vector<std::string>(200, "line")));
  EXPECT_EQ(it::namesIn(driveC()), std::set<std::string>{"out.txt"});
}

// Only close() puts the new text in place. A writer destroyed without it, as when an exception
// unwinds the installer, drops its temporary file and leaves the old one.
TEST_F(InstallTest, WriterLeftUnclosedLeavesTheOldFile) {
  writeOnC("AUTOEXEC.BAT", "old");
  {
    install::LineWriter writer("c:\\autoexec.bat");
    writer.writeLine("new");
  }
  EXPECT_EQ(kt::readFile(driveC("AUTOEXEC.BAT")), "old");
  EXPECT_EQ(it::namesIn(driveC()), std::set<std::string>{"AUTOEXEC.BAT"});  // no temporary file
}

TEST_F(InstallTest, MissingFileStopsTheInstallerWithItsDosError) {
  try {
    install::LineReader reader("c:\\autoexec.bat");
    FAIL() << "a missing file was not reported";
  } catch (const install::DosFailure& failure) {
    // The reader's constructor throws, so no reader exists for a file that could not be opened; 2
    // is the DOS code for a file not found.
    EXPECT_EQ(failure.error, 2);
    EXPECT_EQ(failure.what, "cannot open c:\\autoexec.bat");
  }
}

}  // namespace
