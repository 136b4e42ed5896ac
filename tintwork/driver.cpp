// The restructurer's main sequence: detection, pass 1, the exchange of the
// working files, pass 2 and the closing message.
#include "tintwork/driver.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/textscreen/textscreen.h"
#include "tintwork/detect.h"
#include "tintwork/lineio.h"
#include "tintwork/runtime_error.h"
#include "tintwork/status.h"
#include "tintwork/tables.h"

namespace tw {

namespace {

// The line-art code: the argument's characters after it form the file label.
constexpr std::string_view kLineArtCode = "ZTK";

constexpr std::string_view kUsage =
    "usage: tintwork TARGET\n"
    "  rewrites tempcgm.txt in the current directory into newcgm.txt\n"
    "  TARGET  01 to 15  the target application\n"
    "          ZTK[label] line art; the label is shown while converting\n";

int Refuse(std::string_view what, std::string_view key) {
  std::fprintf(stderr, "tintwork: %.*s \"%.*s\" is not available; tempcgm.txt is left as it was\n",
               static_cast<int>(what.size()), what.data(), static_cast<int>(key.size()),
               key.data());
  return 1;
}

}  // namespace

TargetArgument ParseTarget(std::string_view argument) {
  if (argument.empty() || argument.front() != 'Z') return {std::string(argument), {}};
  const std::string_view label =
      argument.size() > kLineArtCode.size() ? argument.substr(kLineArtCode.size()) : "";
  return {std::string(kLineArtCode), std::string(label)};
}

namespace {

// The main sequence; a failed file operation throws out of it.
int RunSteps(int argc, char* argv[]) {
  const std::string argument = std::string(argc > 1 ? argv[1] : "").substr(0, LineInput::kMaxLine);
  const TargetArgument target = ParseTarget(argument);
  // A target without a procedure is refused before any file is touched.
  const Dispatch* pass2 = FindDispatch(Pass2Table(), target.code);
  if (pass2 == nullptr) {
    std::fputs(kUsage.data(), stderr);
    return 1;
  }
  if (pass2->procedure == nullptr) return Refuse("target", target.code);

  State s;
  StatusDisplay display;
  s.display = &display;
  ts::Screen& screen = ts::screen();
  // Ctrl-Break does not stop the run (set once the screen has its own handlers).
  std::signal(SIGINT, SIG_IGN);
  screen.textColor(ts::kBlack);
  screen.textBackground(ts::kLightGrey);

  OpenWorkFiles(s);
  DetectSource(s);
  s.targetCode = argument;
  // A tag may carry a number that names no application: refused like any
  // other foreign metafile.
  const Dispatch* pass1 = s.compatible ? FindDispatch(Pass1Table(), s.sourceNumber) : nullptr;
  if (pass1 == nullptr) {
    ShowIncompatible(s);
    if (!ts::drawn()) {
      std::fputs(
          "tintwork: tempcgm.txt is not a clip-art metafile this program can rewrite; "
          "copied unchanged\n",
          stderr);
    }
    return 0;
  }
  if (pass1->procedure == nullptr) return Refuse("source", s.sourceNumber);
  s.targetCode = target.code;
  s.fileLabel = target.label;

  ShowFormats(s);
  screen.gotoXY(25, 8);
  screen.write("processing line ");
  screen.writeNumber(s.pass1Count);
  WriteToIntermediate(s);
  pass1->procedure(s);
  // Twenty blanks wipe "processing line " and a count of up to four digits;
  // a longer count is wiped whole.
  const size_t countWidth = std::to_string(s.pass1Count).size();
  screen.gotoXY(25, 8);
  screen.write(std::string(std::max<size_t>(20, 16 + countWidth), ' '));
  ShowPercentComplete(s.percent);

  ExchangeWorkFiles(s);
  s.inPass2 = true;
  pass2->procedure(s);
  screen.gotoXY(28, 8);
  screen.write("100");
  screen.gotoXY(28, 8);

  FinishWorkFiles(s);
  screen.window(7, 12, 73, 19);
  screen.textColor(ts::kBlack);
  screen.textBackground(ts::kLightGrey);
  screen.gotoXY(11, 4);
  screen.write("Rebuilding metafile ..." + std::string(19, ' '));
  screen.gotoXY(34, 4);
  screen.present(true);
  return 0;
}

}  // namespace

int Run(int argc, char* argv[]) {
  try {
    return RunSteps(argc, argv);
  } catch (const RuntimeFailure& failure) {
    // The working files stay as they were at that moment.
    return ReportRuntimeError(failure);
  }
}

}  // namespace tw
