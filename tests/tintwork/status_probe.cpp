// The status window of tintwork in the middle of pass 2, for the screen tests:
//   tintwork_status_probe SHOWN GO
// draws the panel and "  0% complete" as the run does after pass 1, counts
// pass-2 lines through the program's progress to 42 %, and after the redraw
// interval one more percent (so that its digits are drawn at once, with the
// terminal's cursor behind them). Then it writes that percent into SHOWN and,
// drawing nothing more, waits until GO exists.
#include <time.h>
#include <unistd.h>

#include <cstdio>

#include "platform/textscreen/textscreen.h"
#include "tintwork/lineio.h"
#include "tintwork/state.h"
#include "tintwork/status.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  ts::Screen& screen = ts::screen();
  screen.textColor(ts::kBlack);
  tw::ClearPanel({7, 12, 73, 19, ts::kLightGrey});
  tw::ShowPercentComplete(0);

  tw::StatusDisplay display;
  tw::State s;
  s.display = &display;
  s.pass1Count = 1000;
  s.inPass2 = true;
  for (s.pass2Count = 1; s.pass2Count <= 420; ++s.pass2Count) tw::ShowProgress(s);
  timespec interval{0, 100'000'000};  // longer than the redraw throttle
  nanosleep(&interval, nullptr);
  s.pass2Count = 430;
  tw::ShowProgress(s);

  std::FILE* shown = std::fopen(argv[1], "w");
  if (shown == nullptr || std::fprintf(shown, "%ld\n", s.percent) < 0 || std::fclose(shown) != 0)
    return 1;
  timespec tick{0, 10'000'000};
  while (access(argv[2], F_OK) != 0) nanosleep(&tick, nullptr);
  return 0;
}
