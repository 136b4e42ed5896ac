// A real 80 x 25 terminal for screen tests: a tmux server of the test's own.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/run.h"

namespace e2e {

/// Waits until the condition holds; false after thirty seconds.
inline bool WaitUntil(const std::function<bool()>& condition) {
  // Generous, so that a loaded machine still passes; a passing test waits only as long as it must.
  for (int i = 0; i < 600; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return condition();
}

/// A tmux server of its own, its socket in the given folder, with one 80 x 25
/// session running one command.
class Terminal {
 public:
  explicit Terminal(const std::string& folder) : socket_(folder + "/tmux.socket") {}
  ~Terminal() { tmux({"kill-server"}); }

  /// Starts the command in a fresh session.
  bool start(const std::string& command) { return start(command, 80, 25); }
  /// Starts the command in a fresh session of the size given.
  bool start(const std::string& command, int columns, int rows) {
    return tmux({"new-session", "-d", "-x", std::to_string(columns), "-y", std::to_string(rows),
                 command})
               .exitCode == 0;
  }
  /// The screen as text; with escape sequences for colours when asked.
  std::string capture(bool colours = false) {
    return tmux(colours ? std::vector<std::string>{"capture-pane", "-p", "-e"}
                        : std::vector<std::string>{"capture-pane", "-p"})
        .out;
  }
  /// The lines scrolled off the top of the screen, then the screen, as text.
  std::string history() { return tmux({"capture-pane", "-p", "-S", "-"}).out; }
  /// The screen's rows as text, trailing blanks dropped.
  std::vector<std::string> rows() { return kt::lines(capture()); }
  /// Waits until the screen shows the text; false after thirty seconds.
  bool waitFor(const std::string& text) {
    return WaitUntil([&] { return capture().find(text) != std::string::npos; });
  }
  /// Types the keys as they are.
  void sendKeys(const std::string& keys) { tmux({"send-keys", "-l", keys}); }
  /// Presses one key by its tmux name ("Enter", "C-c").
  void pressKey(const std::string& key) { tmux({"send-keys", key}); }
  /// Sends the bytes to the program as they are, in one piece.
  void sendBytes(const std::string& bytes) {
    std::vector<std::string> args{"send-keys", "-H"};
    for (unsigned char b : bytes) {
      char hex[3];
      std::snprintf(hex, sizeof hex, "%02x", b);
      args.push_back(hex);
    }
    tmux(args);
  }
  /// Gives the terminal a new size.
  void resize(int columns, int rows) {
    tmux({"resize-window", "-x", std::to_string(columns), "-y", std::to_string(rows)});
  }
  /// Copies everything the command writes to the terminal, escapes included,
  /// into the file from now on.
  bool logTo(const std::string& file) {
    return tmux({"pipe-pane", "cat >'" + file + "'"}).exitCode == 0;
  }
  /// The terminal device the command runs on.
  std::string tty() {
    std::string name = tmux({"display-message", "-p", "#{pane_tty}"}).out;
    while (!name.empty() && name.back() == '\n') name.pop_back();
    return name;
  }

 private:
  kt::RunResult tmux(std::vector<std::string> args) {
    args.insert(args.begin(), {"/usr/bin/tmux", "-S", socket_});
    return kt::run(args);
  }
  std::string socket_;
};

/// Waits for a file to appear with some content; false after thirty seconds.
inline bool WaitForFile(const std::string& path) {
  return WaitUntil([&] { return !kt::readFile(path).empty(); });
}

}  // namespace e2e
