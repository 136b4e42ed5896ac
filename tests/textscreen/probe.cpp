// A small program on top of the text screen for the tests: "keys" lists the keys
// read until the end of the input; "typed" draws "ready", then shows the keys
// read on the rows below it until Ctrl-D and "done"; "draw [FILE]" draws a red
// framed box at screen columns 5 to 20, rows 3 to 6 and its process id, waits
// for FILE to exist when one is named, then shows each key read until "q";
// "hold FILE" draws "holding" and ends once FILE exists; "count N" counts to N
// at a fixed place, as a progress display does, and reports the seconds it
// took on standard error.
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/textscreen/textscreen.h"

int main(int argc, char** argv) {
  std::string_view mode = argc > 1 ? argv[1] : "keys";
  ts::Screen& s = ts::screen();
  if (mode == "draw") {
    s.window(5, 3, 20, 6);
    s.textBackground(ts::kRed);
    s.textColor(ts::kYellow);
    s.clear();
    s.write(
        "\xC9\xCD\xCD\xBB\n\xBA"
        "ab\xBA\n\xC8\xCD\xCD\xBC");
    s.window(1, 8, 80, 8);
    s.textBackground(ts::kBlack);
    s.textColor(ts::kLightGrey);
    s.write("press a key, pid ");
    s.writeNumber(getpid());
    s.write(" ");
    s.present(true);
    if (argc > 2) {
      timespec tick{0, 10'000'000};
      while (access(argv[2], F_OK) != 0) nanosleep(&tick, nullptr);
    }
    s.window(1, 9, 80, 9);
    for (ts::Key key = ts::readKey(); !key.end && key.code != 'q'; key = ts::readKey()) {
      s.clear();
      s.write("got ");
      s.writeNumber(key.code);
      s.write(key.extended ? " extended" : " plain");
    }
    return 0;
  }
  if (mode == "hold" && argc > 2) {
    s.write("holding");
    s.present(true);
    timespec tick{0, 10'000'000};
    while (access(argv[2], F_OK) != 0) nanosleep(&tick, nullptr);
    return 0;
  }
  if (mode == "typed") {
    constexpr int kCtrlD = 4;
    s.write("ready");
    s.window(1, 2, 80, 25);
    for (ts::Key key = ts::readKey(); !key.end && (key.extended || key.code != kCtrlD);
         key = ts::readKey()) {
      s.writeNumber(key.code);
      s.write(key.extended ? "x " : " ");
    }
    s.write("done");
    return 0;
  }
  if (mode == "count" && argc > 2) {
    auto start = std::chrono::steady_clock::now();
    long count = std::atol(argv[2]);
    s.window(10, 12, 70, 15);
    s.write("processing line ");
    for (long i = 1; i <= count; ++i) {
      s.gotoXY(17, 1);
      s.writeNumber(i);
    }
    s.present(true);
    std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    std::fprintf(stderr, "%.3f\n", took.count());
    return 0;
  }
  s.write("not drawn");
  for (;;) {
    ts::Key key = ts::readKey();
    if (key.end) break;
    std::printf("%d%s\n", key.code, key.extended ? "x" : "");
  }
  std::printf("end\n");
  ts::Key again = ts::readKey();
  std::printf("%s\n", again.end ? "end" : "key");
  return 0;
}
