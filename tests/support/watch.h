// Holding a program that runs in the background at a point a test chose, by
// what it does to a folder: the test sleeps in the kernel while it waits.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

namespace kt {

/// The changes in one folder (files created, written, closed, renamed or
/// deleted, and read if asked) and the end of one child process, waited for
/// without spinning.
class FolderWatch {
 public:
  /// Watches the folder from now on (before the child starts, so nothing is
  /// missed); with `reads`, a read of a file in it is a change too.
  explicit FolderWatch(const std::string& folder, bool reads = false);
  ~FolderWatch();
  FolderWatch(const FolderWatch&) = delete;
  FolderWatch& operator=(const FolderWatch&) = delete;

  /// Also wakes when this process ends.
  void follow(pid_t pid);
  /// Sleeps until the folder changes (true), or the process followed has ended
  /// or the deadline has passed (false).
  bool next(std::chrono::steady_clock::time_point deadline);

 private:
  int changes_ = -1;
  int process_ = -1;
};

/// Where a held child is, as the test's look at it says.
enum class Point { before, reached, past };

/// Stops the child after each change in the watched folder and asks `where`
/// (while it is stopped) whether it has reached the point. True with the child
/// held there (stopped; see release); false, the child running on, when it
/// ended, went past the point first or the deadline passed.
bool holdAt(FolderWatch& watch, pid_t child, const std::function<Point()>& where,
            std::chrono::steady_clock::time_point deadline);

/// Lets a child held by holdAt run on (a signal sent while it was held comes first).
void release(pid_t child);

}  // namespace kt
