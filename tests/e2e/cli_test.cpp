// Every program answers --help and --version alike: on standard output, exit
// code 0, nothing on standard error; a failed write of the answer is exit 1.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "support/run.h"

namespace {

struct Program {
  const char* name;  ///< as built into build/bin
};

const Program kPrograms[] = {
    {"mflist"}, {"mfbuild"}, {"tintwork"}, {"rastel"}, {"kelvane-install"}};

TEST(Cli, HelpAndVersion) {
  for (const Program& p : kPrograms) {
    const kt::RunResult help = kt::run({kt::bin(p.name), "--help"});
    EXPECT_EQ(help.exitCode, 0) << p.name;
    std::string first = help.out.substr(0, 7);
    for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_EQ(first, "usage: ") << p.name << ": " << help.out;
    EXPECT_EQ(help.err, "") << p.name;
    const kt::RunResult version = kt::run({kt::bin(p.name), "--version"});
    EXPECT_EQ(version.exitCode, 0) << p.name;
    EXPECT_EQ(version.out, std::string(p.name) + " (Kelvane) 1.0\n");
    EXPECT_EQ(version.err, "") << p.name;
    const kt::RunResult full =
        kt::run({"/bin/sh", "-c", "exec \"$0\" --help >/dev/full", kt::bin(p.name)});
    EXPECT_EQ(full.exitCode, 1) << p.name;
    EXPECT_NE(full.err.find("No space left on device"), std::string::npos) << p.name;
  }
}

}  // namespace
