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

void PrintTo(const PathCase& c, std::ostream* os) { *os << c.line; }

class PathLine : public testing::TestWithParam<PathCase> {};

TEST_P(PathLine, GetsTheTargetDirectoryWhenItBeginsWithPath) {
  EXPECT_EQ(install::extendPathLine(GetParam().line, "C:\\KELVANEX"), GetParam().extended);
}

INSTANTIATE_TEST_SUITE_P(InstallTest, PathLine,
                         testing::Values(PathCase{"path c:\\dos", "path c:\\dos;C:\\KELVANEX"},
                                         PathCase{"PATH=C:\\DOS;", "PATH=C:\\DOS;C:\\KELVANEX"},
                                         PathCase{"PATH", "PATH;C:\\KELVANEX"},
                                         PathCase{"Pathfinder.exe", "Pathfinder.exe;C:\\KELVANEX"},
                                         PathCase{"SET PATH=C:\\DOS", "SET PATH=C:\\DOS"},
                                         PathCase{" PATH=C:\\DOS", " PATH=C:\\DOS"},
                                         PathCase{"PAT", "PAT"}, PathCase{"", ""},
                                         PathCase{"@ECHO OFF", "@ECHO OFF"},
                                         PathCase{"PATH=" + std::string(245, 'X'),
                                                  "PATH=" + std::string(245, 'X') + ";C:\\K"}));

using it::InstallTest;

TEST_F(InstallTest, LinesAreReadWithEitherLineEndAndKeptTo255Characters) {
  kt::writeFile("in.txt", "one\r\ntwo\n" + std::string(300, 'x') + "\r\nlast");
  install::LineReader reader("in.txt");
  std::string line;
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line, "one");
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line, "two");
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line, std::string(255, 'x'));
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_EQ(line, "last");
  EXPECT_FALSE(reader.readLine(line));
  EXPECT_FALSE(reader.readLine(line));
}

TEST_F(InstallTest, CtrlZEndsTheText) {
  kt::writeFile("in.txt", "one\r\n\x1atwo\r\n");
  install::LineReader reader("in.txt");
  std::string line;
  ASSERT_TRUE(reader.readLine(line));
  EXPECT_FALSE(reader.readLine(line));
}

TEST_F(InstallTest, LinesAreWrittenWithCrLfAndAFullDiskStopsTheInstaller) {
  {
    install::LineWriter writer("out.txt");
    for (int i = 0; i < 200; ++i) writer.writeLine("line");
    writer.close();
  }
  EXPECT_EQ(kt::readFile("out.txt").size(), 200u * 6);
  install::LineWriter full("/dev/full");
  full.writeLine("PATH=C:\\KELVANEX");
  try {
    full.close();
    FAIL() << "a full disk was not reported";
  } catch (const install::DosFailure& failure) {
    EXPECT_EQ(failure.error, 29);
  }
}

TEST_F(InstallTest, MissingFileStopsTheInstallerWithItsDosError) {
  try {
    install::LineReader reader("c:\\autoexec.bat");
    FAIL() << "a missing file was not reported";
  } catch (const install::DosFailure& failure) {
    EXPECT_EQ(failure.error, 2);
    EXPECT_EQ(failure.what, "cannot open c:\\autoexec.bat");
  }
}

}  // namespace
