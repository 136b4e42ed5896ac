// Editing the target directory in its 32-column field.
#include <algorithm>

#include "install/installer.h"

namespace install {
namespace {

constexpr int kEnter = 13;
constexpr int kBackspace = 8;
constexpr int kFieldColumn = 27;
constexpr int kFieldRow = 4;

// Keys the field never takes: characters that cannot stand in a DOS path, and
// the zero that comes first from an extended key.
constexpr int kIgnoredKeys[] = {0,  9,  15, 27, 32, 34, 42, 43, 44,
                                47, 59, 60, 61, 62, 63, 91, 93, 124};

bool ignored(int code) {
  return std::find(std::begin(kIgnoredKeys), std::end(kIgnoredKeys), code) !=
         std::end(kIgnoredKeys);
}

void toUpper(std::string& text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

}  // namespace

void editTargetDir(Installer& in) {
  ts::Screen& s = in.console.screen;
  s.textBackground(ts::kBlue);
  s.textColor(ts::kLightGrey);
  s.write(std::string(kDefaultTarget) + std::string(21, ' '));
  s.gotoXY(kFieldColumn + static_cast<int>(kDefaultTarget.size()), kFieldRow);
  for (;;) {
    ts::Key key = in.console.readKey();
    // At the end of the input the field is taken as it stands. An extended key
    // arrives as its second code alone: its leading zero is an ignored key.
    if (key.end || (!key.extended && key.code == kEnter)) break;
    int code = key.code;
    std::string& target = in.targetDir;
    if ((target.size() >= kTargetLength && code != kBackspace) || ignored(code)) {
      // not taken
    } else if (code == kBackspace) {
      if (!target.empty()) target.pop_back();
      s.gotoXY(kFieldColumn, kFieldRow);
      s.write(target);
    } else {
      target.push_back(static_cast<char>(code));
      toUpper(target);
      s.gotoXY(kFieldColumn, kFieldRow);
      s.write(target);
    }
    s.write(std::string(kTargetLength - target.size(), ' '));
    s.gotoXY(kFieldColumn + static_cast<int>(target.size()), kFieldRow);
  }
}

}  // namespace install
