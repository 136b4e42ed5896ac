// scripts/convert interrupted: SIGINT, SIGTERM and SIGHUP end the program that
// runs too, remove the working folder and leave the result as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "road_support.h"
#include "support/spawn.h"

namespace {

namespace fs = std::filesystem;

/// Waits until the process has a child running the program; its id, or -1 after ten seconds.
pid_t WaitForChild(pid_t parent, const std::string& program) {
  for (int i = 0; i < 1000; ++i) {
    for (pid_t pid : kt::childrenOf(parent)) {
      if (kt::programOf(pid) == program) return pid;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return -1;
}

struct Interruption {
  const char* name;
  int signal;
  bool fromPipe;  ///< IN is a pipe that never ends, read by cat; else tintwork waits for a key
  const char* program;  ///< the program running when the signal comes
  friend void PrintTo(const Interruption& i, std::ostream* os) { *os << i.name; }
};

class InterruptedRoad : public ::testing::TestWithParam<Interruption> {};

TEST_P(InterruptedRoad, EndsTheProgramAndKeepsTheResult) {
  const Interruption& c = GetParam();
  kt::TempDir dir;
  fs::create_directory(dir / "tmp");
  std::string in = dir / "line.cgm";
  // Line art converted again asks its question and waits for a key on the open input.
  ASSERT_EQ(road::Convert(road::Sample("harbour.cgm"), "ZTK", in).exitCode, 0);
  if (c.fromPipe) {
    in = dir / "pipe";
    ASSERT_EQ(mkfifo(in.c_str(), 0600), 0);
  }
  kt::writeFile(dir / "out.cgm", "older result");
  ASSERT_EQ(chmod((dir / "out.cgm").c_str(), 0600), 0);

  kt::RunOptions options;
  options.env = {road::BinEnv(), "TMPDIR=" + (dir / "tmp")};
  kt::Child road({kt::source("scripts/convert"), in, "ZTK", dir / "out.cgm"}, options);
  const pid_t program = WaitForChild(road.pid(), c.program);
  ASSERT_GT(program, 0) << road.err();
  ASSERT_EQ(kill(road.pid(), c.signal), 0);
  EXPECT_EQ(road.wait(), 128 + c.signal) << road.err();
  EXPECT_FALSE(kt::running(program));
  EXPECT_EQ(kt::readFile(dir / "out.cgm"), "older result");
  struct stat st {};
  ASSERT_EQ(stat((dir / "out.cgm").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
  EXPECT_TRUE(fs::is_empty(dir / "tmp"));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir.path())) names.push_back(e.path().filename());
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected = {"line.cgm", "out.cgm", "tmp"};
  if (c.fromPipe) expected.insert(expected.begin() + 2, "pipe");
  EXPECT_EQ(names, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterruptedRoad,
    ::testing::Values(Interruption{"int_at_a_key", SIGINT, false, "tintwork"},
                      Interruption{"term_at_a_key", SIGTERM, false, "tintwork"},
                      Interruption{"hup_at_a_key", SIGHUP, false, "tintwork"},
                      Interruption{"term_reading_a_pipe", SIGTERM, true, "cat"},
                      Interruption{"int_reading_a_pipe", SIGINT, true, "cat"}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
