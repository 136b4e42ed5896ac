// mfbuild reading the text form from a terminal: a hint on standard error.
#include "e2e/terminal.h"

#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/run.h"

namespace {

TEST(Terminal, HintsHowToEndTheInput) {
  kt::TempDir dir;
  e2e::Terminal terminal(dir.path());
  ASSERT_TRUE(
      terminal.start(kt::bin("mfbuild") + " " + dir / "out.cgm" + "; touch " + dir / "done"));
  ASSERT_TRUE(terminal.waitFor("reading the text form from standard input; end with Ctrl-D"))
      << terminal.capture();
  terminal.sendKeys(".code 2\r");
  terminal.sendKeys("\x04");  // once: a second Ctrl-D is never needed
  ASSERT_TRUE(e2e::WaitForFile(dir / "out.cgm")) << terminal.capture();
  EXPECT_EQ(kt::readFile(dir / "out.cgm"), std::string("\x00\x40", 2));
}

}  // namespace
