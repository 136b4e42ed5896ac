/*
 * Turns folder changes reported by inotify into moments at which a child process can be frozen and
 * examined. A watch sleeps in poll on the folder's descriptor and, once follow() is called, on one
 * for the process. holdAt() loops over wake-up, stop, question and release, leaving the child
 * stopped only when the point is reached.
 */
#include "support/watch.h"

#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

namespace kt {

namespace {

// Stops the child and waits until it is stopped; false when it ended first
// (it is left to be reaped by whoever started it).
bool stop(pid_t child) {
  if (kill(child, SIGSTOP) != 0) return false;
  siginfo_t info{};
  while (waitid(P_PID, static_cast<id_t>(child), &info, WSTOPPED | WEXITED | WNOWAIT) != 0) {
    if (errno != EINTR) return false;
  }
  // An ended child can still accept the signal, so only si_code tells a stop from an exit.
  return info.si_code == CLD_STOPPED;
}

}  // namespace

FolderWatch::FolderWatch(const std::string& folder, bool reads) {
  changes_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (changes_ >= 0) {
    inotify_add_watch(changes_, folder.c_str(),
                      IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO |
                          IN_DELETE | (reads ? IN_ACCESS : 0u));
  }
}

FolderWatch::~FolderWatch() {
  if (changes_ >= 0) close(changes_);
  if (process_ >= 0) close(process_);
}

void FolderWatch::follow(pid_t pid) {
  if (process_ >= 0) close(process_);
  // A failed call stores -1, and next() then polls the folder alone.
  process_ = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

bool FolderWatch::next(std::chrono::steady_clock::time_point deadline) {
  if (changes_ < 0) return false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd fds[2] = {{changes_, POLLIN, 0}, {process_, POLLIN, 0}};
    // The cast drops fractions: with 7.6 ms left, poll gets 8, not 7, so it doesn't wake early.
    const int n = poll(fds, process_ >= 0 ? 2 : 1, static_cast<int>(left.count()) + 1);
    if (n < 0 && errno != EINTR) return false;
    if (n <= 0) continue;
    if (fds[0].revents & POLLIN) {
      // Every change queued so far counts as one.
      alignas(inotify_event) char events[4096];
      // Ends when the non-blocking descriptor is empty; a blocking one would hang here.
      while (read(changes_, events, sizeof events) > 0) {
      }
      return true;
    }
    if (fds[1].revents != 0) return false;  // the process has ended
  }
}

bool holdAt(FolderWatch& watch, pid_t child, const std::function<Point()>& where,
            std::chrono::steady_clock::time_point deadline) {
  while (watch.next(deadline)) {
    if (!stop(child)) return false;
    const Point point = where();
    if (point == Point::reached) return true;
    // Comes before the test for past, so the child runs on either way.
    release(child);
    if (point == Point::past) return false;
  }
  return false;
}

void release(pid_t child) { kill(child, SIGCONT); }

}  // namespace kt
