/*
 * Turns command-line option letters into settings of the run's State. rastelMain calls applyOption
 * for each parsed letter in command-line order; B and F have their own branches, the rest go
 * through tables pairing a letter with a State member. Numbers pass through readDecimal, so an
 * unreadable argument leaves the member's earlier value.
 */
#include "rastel/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

namespace rastel {

namespace {

/// Options that set a number.
struct NumberOption {
  char letter;
  int State::*variable;
};
// Z replaces the driver that detectgraph stored before the options were read.
constexpr NumberOption kNumberOptions[] = {
    {'H', &State::pheight},     {'h', &State::pheight},     {'W', &State::pwidth},
    {'w', &State::pwidth},      {'Z', &State::graphdriver}, {'N', &State::maxPictures},
    {'n', &State::maxPictures}, {'S', &State::longerSide},  {'s', &State::longerSide},
};

/// The words of option F.
struct KindWord {
  const char* word;
  PictureKind kind;
};
constexpr KindWord kKindWords[] = {
    {"png", PictureKind::png}, {"svg", PictureKind::svg}, {"pdf", PictureKind::pdf}};

void setKind(State& state, const char* optarg) {
  std::string word = optarg != nullptr ? optarg : "";
  std::string lower = word;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const KindWord& k : kKindWords) {
    if (lower != k.word) continue;
    state.kind = k.kind;
    // Flags are only switched on here: after svg, a later png changes kind but trueColour stays
    // set.
    if (k.kind == PictureKind::png) state.png = true;
    if (k.kind != PictureKind::png) state.trueColour = true;
    return;
  }
  // Kept in the case it was typed, for rastelMain's error message; a non-empty badKind ends the
  // run.
  state.badKind = word;
}

/// Options that switch something on.
struct FlagOption {
  char letter;
  bool State::*variable;
};
constexpr FlagOption kFlagOptions[] = {
    {'T', &State::trueColour}, {'t', &State::trueColour}, {'P', &State::png}, {'p', &State::png}};

}  // namespace

bool readDecimal(std::string_view text, int& value) {
  size_t start = text.find_first_not_of(" \t\n\v\f\r");
  if (start == std::string_view::npos) return false;
  text.remove_prefix(start);
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  // One sign at most: the digits must follow it at once ("--1" is no number).
  if (text.empty() || text.front() < '0' || text.front() > '9') return false;
  long number = 0;
  // Parsing stops at the first non-digit, so "12abc" gives 12.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error != std::errc{} || end == text.data()) return false;
  number = negative ? -number : number;
  // With a 64-bit long, 2147483648 is refused here, while -2147483648 passes because the sign is
  // already applied.
  if (number < INT32_MIN || number > INT32_MAX) return false;
  value = static_cast<int>(number);
  return true;
}

void applyOption(State& state, int option, const char* optarg) {
  if (option == 'B' || option == 'b') {
    state.BlackAndWhite = TRUE;
    return;
  }
  if (option == 'F' || option == 'f') {
    setKind(state, optarg);
    return;
  }
  // No return here, since the flag table below must still set png.
  if (option == 'P' || option == 'p') state.kind = PictureKind::png;
  for (const FlagOption& o : kFlagOptions) {
    if (o.letter == option) state.*o.variable = true;
  }
  for (const NumberOption& o : kNumberOptions) {
    if (o.letter == option && optarg != nullptr) readDecimal(optarg, state.*o.variable);
  }
}

}  // namespace rastel
