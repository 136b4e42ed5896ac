// A real 80 x 25 terminal for screen tests: a tmux server of the test's own.
#pragma once

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/files.h"
#include "support/run.h"

namespace e2e {

/// A tmux server of its own, its socket in the given folder, with one 80 x 25
/// session running one command.
class Terminal {
 public:
  explicit Terminal(const std::string& folder) : socket_(folder + "/tmux.socket") {}
  ~Terminal() { tmux({"kill-server"}); }

  /// Starts the command in a fresh session.
  bool start(const std::string& command) {
    return tmux({"new-session", "-d", "-x", "80", "-y", "25", command}).exitCode == 0;
  }
  /// The screen as text; with escape sequences for colours when asked.
  std::string capture(bool colours = false) {
    return tmux(colours ? std::vector<std::string>{"capture-pane", "-p", "-e"}
                        : std::vector<std::string>{"capture-pane", "-p"})
        .out;
  }
  /// Waits until the screen shows the text; false after ten seconds.
  bool waitFor(const std::string& text) {
    for (int i = 0; i < 200; ++i) {
      if (capture().find(text) != std::string::npos) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  /// Types the keys as they are.
  void sendKeys(const std::string& keys) { tmux({"send-keys", "-l", keys}); }
  /// Presses one key by its tmux name ("Enter", "C-c").
  void pressKey(const std::string& key) { tmux({"send-keys", key}); }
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

/// Waits for a file to appear with some content; false after ten seconds.
inline bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 200; ++i) {
    if (!kt::readFile(path).empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

}  // namespace e2e
