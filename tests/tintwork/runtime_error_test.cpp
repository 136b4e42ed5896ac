// RuntimeError's handler: a harness that runs the restructurer in-process stops
// a run by throwing; without a handler the process ends with the error number.
#include <gtest/gtest.h>

#include "tintwork/state.h"

namespace {

struct Stopped {
  int code;
};

[[noreturn]] void stop(int code) { throw Stopped{code}; }

TEST(RuntimeErrorHandler, ReceivesTheErrorNumberAfterTheMessage) {
  tw::SetRuntimeErrorHandler(stop);
  testing::internal::CaptureStderr();
  int code = 0;
  try {
    tw::RuntimeError(101, "writing newcgm.txt");
  } catch (const Stopped& stopped) {
    code = stopped.code;
  }
  tw::SetRuntimeErrorHandler(nullptr);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Runtime error 101 at writing newcgm.txt\n");
  EXPECT_EQ(code, 101);
}

TEST(RuntimeErrorHandler, WithoutOneTheProcessEnds) {
  EXPECT_EXIT(tw::RuntimeError(5, "opening tempcgm.txt"), testing::ExitedWithCode(5),
              "Runtime error 5 at opening tempcgm.txt");
}

}  // namespace
