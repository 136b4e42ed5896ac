/*
 * Starts a program in the background, and looks up processes through /proc. Child holds the write
 * end of the program's input pipe and sends its output to files, so the program cannot block on
 * output nobody reads. A negative status_ means the program has not been reaped; wait and the
 * destructor both go by it.
 */
#include "support/spawn.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

namespace kt {

Child::Child(const std::vector<std::string>& argv, const RunOptions& options) {
  int in[2];
  if (pipe(in) != 0) return;
  const std::string out = dir_ / "out", err = dir_ / "err";
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], 0);
    close(in[0]);
    // The child drops its copy of the write end, or closeInput could not bring it to end of input.
    close(in[1]);
    const int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (o < 0 || e < 0) _exit(126);
    dup2(o, 1);
    dup2(e, 2);
    execChild(argv, options);
  }
  close(in[0]);
  input_ = in[1];
}

Child::~Child() {
  closeInput();
  // Once wait has reaped the program its id may belong to another process, so it must not be
  // signalled again.
  if (pid_ > 0 && status_ < 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

void Child::closeInput() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

int Child::wait(int timeoutSeconds) {
  if (pid_ <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  int status = 0;
  // The stored status lets a second call skip the loop and return the same result.
  while (status_ < 0) {
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
      status_ = status;
    } else if (std::chrono::steady_clock::now() > deadline) {
      // The loop goes on after the kill until waitpid collects the program, which then counts as
      // 128 + 9 = 137.
      kill(pid_, SIGKILL);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

namespace {

/// The fields of /proc/PID/stat after the program name: state, then parent.
/// A process that ends while it is read is not found.
bool statOf(pid_t pid, char& state, pid_t& parent) {
  const std::string path = "/proc/" + std::to_string(pid) + "/stat";
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  char buf[512];
  const ssize_t n = read(fd, buf, sizeof buf - 1);
  close(fd);
  if (n <= 0) return false;
  const std::string text(buf, static_cast<size_t>(n));
  // The program name may itself hold spaces and parentheses, so the last one counts: in "12 (a) b)
  // S 7" the state S is two characters after it and the parent 7 starts at four.
  const size_t end = text.rfind(')');
  if (end == std::string::npos || end + 4 > text.size()) return false;
  state = text[end + 2];
  parent = static_cast<pid_t>(std::atol(text.c_str() + end + 4));
  return true;
}

}  // namespace

std::vector<pid_t> childrenOf(pid_t parent) {
  std::vector<pid_t> found;
  std::error_code ec;
  for (auto it = std::filesystem::directory_iterator("/proc", ec);
       it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename();
    // Only entries named entirely in digits are processes.
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = static_cast<pid_t>(std::atol(name.c_str()));
    char state = 0;
    pid_t ppid = 0;
    // A zombie keeps its entry until it is reaped, so it is left out here as in running.
    if (statOf(pid, state, ppid) && ppid == parent && state != 'Z') found.push_back(pid);
  }
  return found;
}

std::string programOf(pid_t pid) {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", ec);
  return ec ? "" : exe.filename().string();
}

bool running(pid_t pid) {
  char state = 0;
  pid_t ppid = 0;
  return statOf(pid, state, ppid) && state != 'Z';
}

}  // namespace kt
