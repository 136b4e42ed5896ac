// The lines that close a run: the host folder and the PATH line to add.
#include <gtest/gtest.h>

#include <string>

#include "fixture.h"

namespace {

using it::InstallTest;

TEST_F(InstallTest, ExportLineIsOneAShellTakesAsItIs) {
  const std::string h = home.path();
  // The folder as it is, though it lies below HOME: the HOME of this run (a
  // sandbox) need not be that of the shell that reads the line.
  EXPECT_EQ(install::exportPathLine(h + "/.kelvane/drive_c/KELVANEX"),
            "export PATH=\"" + h + "/.kelvane/drive_c/KELVANEX:$PATH\"");
  EXPECT_EQ(install::exportPathLine("/opt/kv"), "export PATH=\"/opt/kv:$PATH\"");
  // Characters a shell would expand inside double quotes stay inside single ones.
  EXPECT_EQ(install::exportPathLine(h + "/.kelvane/drive_c/$(RM)`X`"),
            "export PATH='" + h + "/.kelvane/drive_c/$(RM)`X`':\"$PATH\"");
  EXPECT_EQ(install::exportPathLine("/a'b"), "export PATH='/a'\\''b':\"$PATH\"");
}

TEST_F(InstallTest, ClosingLinesNameTheHostFolder) {
  install::Installer in = installer("");
  std::string said;
  in.console.say = [&](install::Line kind, std::string_view text) {
    EXPECT_EQ(kind, install::Line::kClosing);
    said.append(text).append("\n");
  };
  in.installedTo = driveC("KV");
  install::sayClosingLines(in);
  EXPECT_EQ(said, "Kelvane is installed in " + driveC("KV") +
                      ".\n"
                      "To start it from any directory, add this line to ~/.profile:\n"
                      "export PATH=\"" +
                      driveC("KV") + ":$PATH\"\n");
}

}  // namespace
