// The restructurer's whole run over arbitrary text as tempcgm.txt: detection,
// both passes and the working files, for a target argument chosen by the first
// byte. Keys come from an input at its end; the screen is never drawn.

#include <csignal>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/harness.h"
#include "platform/textscreen/textscreen.h"
#include "tintwork/driver.h"

namespace {

// Every target code, line art with and without a label, and arguments refused.
constexpr const char* kArguments[] = {
    "01", "02", "03", "04", "05",  "06",         "07", "08", "09", "10", "11",
    "12", "13", "14", "15", "ZTK", "ZTKharbour", "Z",  "1",  "16", "",
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fz::quietStandardStreams();
  fz::removeWorkFolderAtExit();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  std::string argument = kArguments[data[0] % std::size(kArguments)];
  fz::writeWorkFile(tw::kInputFile, fz::rest(data, size));
  // Every run starts on a fresh screen; the run's own Ctrl-C setting is undone.
  ts::screen() = ts::Screen{};
  struct sigaction previous {};
  sigaction(SIGINT, nullptr, &previous);
  {
    fz::InWorkFolder inside;
    char program[] = "tintwork";
    char* argv[] = {program, argument.data(), nullptr};
    tw::Run(2, argv);
  }
  sigaction(SIGINT, &previous, nullptr);
  fz::removeWorkFile(tw::kInputFile);
  fz::removeWorkFile(tw::kOutputFile);
  return 0;
}
