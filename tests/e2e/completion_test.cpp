// The bash completion offers each program's options, targets and files.
#include <gtest/gtest.h>

#include <string>

#include "support/files.h"
#include "support/run.h"

namespace {

struct Completion {
  const char* words;     ///< the command line so far; the last word is completed
  const char* function;  ///< the completion function of its program
  const char* offered;   ///< what COMPREPLY holds, sorted, one blank apart
};

const Completion kCases[] = {
    {"tintwork 1", "_kelvane_tintwork", "10 11 12 13 14 15"},
    {"tintwork Z", "_kelvane_tintwork", "ZTK"},
    {"tintwork --", "_kelvane_tintwork", "--help --version"},
    {"kelvane-convert boat.cgm 0", "_kelvane_convert", "01 02 03 04 05 06 07 08 09"},
    {"kelvane-convert b", "_kelvane_convert", "boat.cgm"},
    {"mflist boat.cgm b", "_kelvane_mflist", "boat.txt"},
    {"mfbuild b", "_kelvane_mfbuild", "boat.cgm"},
    {"rastel -F ", "_kelvane_rastel", "pdf png svg"},
    {"rastel -Z ", "_kelvane_rastel", "1 3 4 9"},
    {"rastel -T b", "_kelvane_rastel", "boat.cgm"},
    {"kelvane-install -", "_kelvane_install", "--help --version"},
};

TEST(Completion, OffersOptionsTargetsAndFiles) {
  kt::TempDir dir;
  for (const char* name : {"boat.cgm", "boat.txt", "boat.pcx"}) kt::writeFile(dir / name, "x");
  for (const Completion& c : kCases) {
    const std::string script =
        "source \"$0\"; read -ra COMP_WORDS <<<\"$1\"; [[ $1 == *' ' ]] && COMP_WORDS+=('');"
        " COMP_CWORD=$((${#COMP_WORDS[@]} - 1)); \"$2\";"
        " printf '%s\\n' \"${COMPREPLY[@]}\" | sort | paste -sd' '";
    kt::RunOptions options;
    options.cwd = dir.path();
    const kt::RunResult r = kt::run(
        {"/bin/bash", "-c", script, kt::source("packaging/kelvane.bash"), c.words, c.function},
        options);
    EXPECT_EQ(r.exitCode, 0) << c.words << r.err;
    EXPECT_EQ(r.out, std::string(c.offered) + "\n") << c.words;
  }
}

}  // namespace
