/*
 * Runs the option scanner over small argument lists and compares the letters, arguments, final
 * index and error lines it yields. The table writes "@" for the switch character, so the same
 * cases run for both "/" and "-". For each case withSwitch puts in the real character and scan
 * then calls getopt until it returns -1. Progress is kept in a GetOpt object, so each scan starts
 * from a fresh one.
 */
#include "rastel/getopt.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

/// Every getopt result for an argument list, each as "letter" or "letter=arg".
struct Scan {
  std::vector<std::string> results;
  int optind;
  std::string errors;
};

Scan scan(char sw, std::vector<const char*> args) {
  // The program name takes index 0, so an untouched list ends with optind 1.
  args.insert(args.begin(), "rastel");
  std::FILE* err = std::tmpfile();
  rastel::GetOpt g;
  g.SW = sw;
  g.errors = err;
  Scan s;
  int argc = static_cast<int>(args.size());
  for (int c; (c = rastel::getopt(g, argc, args.data(), "Z:H:h:W:w:Bb")) != -1;) {
    std::string r(1, static_cast<char>(c));
    // A flag must leave optarg null even right after an option that had an argument; otherwise "B"
    // after "w=100" would show up as "B=100".
    if (g.optarg) r += std::string("=") + g.optarg;
    s.results.push_back(r);
  }
  s.optind = g.optind;
  std::rewind(err);
  for (int ch; (ch = std::fgetc(err)) != EOF;) s.errors += static_cast<char>(ch);
  std::fclose(err);
  return s;
}

// One row of the table. Here optind counts the program name: "@BH", "9", "a" gives B, then H with
// the next word, and stops at 3, the place of "a".
struct Case {
  const char* name;
  std::vector<const char*> args;  // with "@" standing for the switch character
  std::vector<std::string> results;
  int optind;
  // A bad letter costs one line and the scan goes on in the same word, so "@z9" reports both z and
  // 9.
  int errorLines;
};

const Case kCases[] = {
    {"attached argument", {"@H200", "a"}, {"H=200"}, 2, 0},
    {"separate argument", {"@H", "200", "a"}, {"H=200"}, 3, 0},
    {"letters together", {"@Bb", "a"}, {"B", "b"}, 2, 0},
    {"letters then argument", {"@BH", "9", "a"}, {"B", "H=9"}, 3, 0},
    {"several arguments", {"@Z9", "@w", "100", "@B", "a"}, {"Z=9", "w=100", "B"}, 5, 0},
    {"first non-option stops", {"a", "@B"}, {}, 1, 0},
    {"switch alone ends and is skipped", {"@", "@B"}, {}, 2, 0},
    {"double switch ends and is skipped", {"@@", "@B"}, {}, 2, 0},
    {"bad letter reported, then the rest of it", {"@xB", "a"}, {"?", "B"}, 2, 1},
    {"bad letter alone", {"@x", "a"}, {"?"}, 2, 1},
    {"colon is no letter", {"@:", "a"}, {"?"}, 2, 1},
    {"lower-case z is no option", {"@z9", "a"}, {"?", "?"}, 2, 2},
    {"missing option argument", {"@H"}, {"?"}, 2, 1},
    {"no arguments", {}, {}, 1, 0},
};

// Returns pointers into storage, which the caller must keep alive and unchanged while they are
// used.
std::vector<const char*> withSwitch(const std::vector<const char*>& args, char sw,
                                    std::vector<std::string>& storage) {
  storage.clear();
  storage.reserve(args.size());
  std::vector<const char*> out;
  for (const char* a : args) {
    std::string s = a;
    for (char& c : s) {
      if (c == '@') c = sw;
    }
    storage.push_back(s);
  }
  // Pointers are taken in a second pass, once storage has stopped growing, because moving a short
  // string can move its characters too.
  for (const std::string& s : storage) out.push_back(s.c_str());
  return out;
}

class GetOptCases : public ::testing::TestWithParam<char> {};

TEST_P(GetOptCases, FollowsTheAlgorithmForTheSwitchCharacter) {
  char sw = GetParam();
  for (const Case& c : kCases) {
    std::vector<std::string> storage;
    Scan s = scan(sw, withSwitch(c.args, sw, storage));
    EXPECT_EQ(s.results, c.results) << c.name;
    EXPECT_EQ(s.optind, c.optind) << c.name;
    size_t lines = 0;
    // Error lines are counted by their newlines, so the wording matters just to the test below.
    for (char ch : s.errors) lines += ch == '\n';
    EXPECT_EQ(lines, static_cast<size_t>(c.errorLines)) << c.name;
  }
}

INSTANTIATE_TEST_SUITE_P(Switches, GetOptCases, ::testing::Values('/', '-'));

TEST(GetOpt, ErrorLineNamesTheInvalidArgument) {
  Scan s = scan('-', {"-x", "a"});
  EXPECT_EQ(s.errors, "get command line option: Invalid argument\n");
}

// With "-" as the switch, an absolute path is an ordinary argument and stops the scan at 1. With
// "/" the same holds for "-B".
TEST(GetOpt, OtherSwitchCharacterIsAnArgument) {
  EXPECT_EQ(scan('/', {"-B", "a"}).results, std::vector<std::string>{});
  EXPECT_EQ(scan('/', {"-B", "a"}).optind, 1);
  EXPECT_EQ(scan('-', {"/home/me/pic.cgm"}).optind, 1);
}

// SW is left unset here, and getopt stores the character it settles on back into the object.
TEST(GetOpt, ZeroSwitchCharacterTakesSlash) {
  rastel::GetOpt g;
  const char* args[] = {"rastel", "/B", "a"};
  EXPECT_EQ(rastel::getopt(g, 3, args, "Bb"), 'B');
  EXPECT_EQ(g.SW, '/');
}

// The "?" result still comes back. Just the message is dropped, so the stream stays at position 0.
TEST(GetOpt, SilentWhenOptErrIsZero) {
  std::FILE* err = std::tmpfile();
  rastel::GetOpt g;
  g.SW = '-';
  g.opterr = 0;
  g.errors = err;
  const char* args[] = {"rastel", "-x"};
  EXPECT_EQ(rastel::getopt(g, 2, args, "Bb"), '?');
  EXPECT_EQ(std::ftell(err), 0);
  std::fclose(err);
}

}  // namespace
