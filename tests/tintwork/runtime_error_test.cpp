// The runtime error: thrown where a file operation fails, reported once by Run
// with its number, which is the exit code.
#include "tintwork/runtime_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(RuntimeError, ThrowsTheNumberAndThePlace) {
  int code = 0;
  std::string place;
  try {
    tw::RuntimeError(101, "writing newcgm.txt");
  } catch (const tw::RuntimeFailure& failure) {
    code = failure.code;
    place = failure.place;
  }
  EXPECT_EQ(code, 101);
  EXPECT_EQ(place, "writing newcgm.txt");
}

TEST(RuntimeError, ReportIsOneLineAndYieldsTheExitCode) {
  testing::internal::CaptureStderr();
  const int code = tw::ReportRuntimeError({101, "writing newcgm.txt"});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Runtime error 101 at writing newcgm.txt\n");
  EXPECT_EQ(code, 101);
}

TEST(RuntimeError, ClassicNumbers) {
  EXPECT_EQ(tw::ErrorNumber(ENOENT), 2);
  EXPECT_EQ(tw::ErrorNumber(ENOTDIR), 3);
  EXPECT_EQ(tw::ErrorNumber(EACCES), 5);
  EXPECT_EQ(tw::ErrorNumber(EIO), 100);
  EXPECT_EQ(tw::ErrorNumber(ENOSPC), 101);
}

}  // namespace
