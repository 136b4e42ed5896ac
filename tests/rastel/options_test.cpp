/*
 * Checks how command line letters end up in the program's State. scanOptions runs getopt with the
 * program's own letter list and hands each result to applyOption, the same pairing for flags and
 * for options with numbers. The tests then look at the state, the first argument left over and
 * whether anything was reported.
 */
#include "rastel/options.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

#include "rastel/getopt.h"

namespace {

/// The state after scanning the arguments with the program's option letters.
struct Scanned {
  rastel::State state;
  const char* first = nullptr;  ///< the first argument that is not an option
  // Any output here means that getopt refused a letter, so 0 shows the letters are in the
  // program's list.
  long errorBytes = 0;
};

Scanned scanOptions(std::vector<const char*> args) {
  args.insert(args.begin(), "rastel");
  Scanned s;
  std::FILE* err = std::tmpfile();
  rastel::GetOpt g;
  g.SW = '-';
  g.errors = err;
  int argc = static_cast<int>(args.size());
  for (int c; (c = rastel::getopt(g, argc, args.data(), rastel::kOptionLetters)) != -1;) {
    rastel::applyOption(s.state, c, g.optarg);
  }
  // The pointer is copied out of the local vector and stays valid because the callers pass string
  // literals.
  s.first = g.optind < argc ? args[static_cast<size_t>(g.optind)] : nullptr;
  s.errorBytes = std::ftell(err);
  std::fclose(err);
  return s;
}

struct FlagCase {
  std::vector<const char*> args;
  bool trueColour, png, blackAndWhite;
};

// Either case of a letter works, and letters can share one word: "-tBp" sets all three. Flags
// after the first file name are not seen, so "a", "-T" sets none.
const FlagCase kFlagCases[] = {
    {{"-T", "a"}, true, false, false},          {{"-t", "a"}, true, false, false},
    {{"-P", "a"}, false, true, false},          {{"-p", "a"}, false, true, false},
    {{"-TP", "a"}, true, true, false},          {{"-tBp", "a"}, true, true, true},
    {{"-B", "a"}, false, false, true},          {{"a", "-T"}, false, false, false},
    {{"-H200", "-P", "a"}, false, true, false},
};

TEST(Options, TrueColourAndPng) {
  for (const FlagCase& c : kFlagCases) {
    Scanned s = scanOptions(c.args);
    std::string name = c.args[0];
    EXPECT_EQ(s.state.trueColour, c.trueColour) << name;
    EXPECT_EQ(s.state.png, c.png) << name;
    EXPECT_EQ(s.state.BlackAndWhite == rastel::TRUE, c.blackAndWhite) << name;
    EXPECT_EQ(s.errorBytes, 0) << name;
    EXPECT_STREQ(s.first, "a") << name;
  }
}

// A letter that needs a number can end a group of flags and takes the next word: "-TW", "300"
// turns true colour on and sets the width to 300.
TEST(Options, NumbersUnchangedByFlags) {
  Scanned s = scanOptions({"-TW", "300", "-Ph", "100", "a"});
  EXPECT_EQ(s.state.pwidth, 300);
  EXPECT_EQ(s.state.pheight, 100);
  EXPECT_TRUE(s.state.trueColour);
  EXPECT_TRUE(s.state.png);
}

}  // namespace
