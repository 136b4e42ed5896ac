#include "convert/child.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>

#include "convert/files.h"
#include "convert/programs.h"
#include "convert/workfolder.h"
#include "platform/guard/guard.h"

extern char** environ;

namespace road {
namespace {

/// What a signal that ends the road must undo. Written by the road while a handler
/// may read it: the folder's name is complete before its flag is raised.
struct Undo {
  std::atomic<pid_t> child{0};
  std::atomic<int> pipe{-1};
  std::atomic<bool> folderNamed{false};
  char folder[PATH_MAX] = {};
};
Undo undo;

/// Ends the running program (it may ignore Ctrl-C, as tintwork does) and waits for it.
void endProgram() {
  const int pipe = undo.pipe.exchange(-1);
  if (pipe >= 0) close(pipe);
  const pid_t child = undo.child.exchange(0);
  if (child > 0) {
    kill(child, SIGTERM);
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
}

/// The guard's step: the program first, then the working folder.
void undoRoad() {
  endProgram();
  if (undo.folderNamed.load()) removeFolder(undo.folder);
}

/// The signals the guard ends the road on.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT, SIGPIPE};

/// Those signals as a set, held back while a program starts.
sigset_t endingSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (int sig : kEndingSignals) sigaddset(&set, sig);
  return set;
}

/// Passes bytes on but for whole lines equal to the dropped one: the bytes of a line
/// are held only while they still begin that line.
class LineFilter {
 public:
  explicit LineFilter(std::string_view drop) : drop_(drop) {}

  /// The bytes of `chunk` to pass on now.
  std::string pass(std::string_view chunk) {
    std::string out;
    for (char c : chunk) {
      if (passing_) {
        out.push_back(c);
        passing_ = c != '\n';
      } else if (held_ < drop_.size() && c == drop_[held_]) {
        ++held_;
      } else if (held_ == drop_.size() && c == '\n') {
        held_ = 0;
      } else {
        out.append(drop_.substr(0, held_));
        held_ = 0;
        out.push_back(c);
        passing_ = c != '\n';
      }
    }
    return out;
  }
  /// What is still held when the stream ends.
  std::string finish() {
    std::string out(drop_.substr(0, held_));
    held_ = 0;
    return out;
  }

 private:
  std::string_view drop_;
  size_t held_ = 0;
  bool passing_ = false;
};

/// Passes the pipe's bytes on to the road's standard error until the program closes it.
void passOn(int pipe, std::string_view drop) {
  LineFilter filter(drop);
  char chunk[4096];
  for (;;) {
    const ssize_t n = read(pipe, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    const std::string out = filter.pass({chunk, static_cast<size_t>(n)});
    static_cast<void>(writeAll(STDERR_FILENO, out.data(), out.size()));
  }
  const std::string rest = filter.finish();
  static_cast<void>(writeAll(STDERR_FILENO, rest.data(), rest.size()));
}

/// Starts the program in a child that shares the road's memory until the program runs
/// in it (vfork), so the child makes only system calls: the signals the guard handles get
/// their usual action back before the road's signal mask `mask` returns, then the
/// folder and the standard descriptors are set. 0 with the child's id in `pid`, or the
/// errno of what failed.
int start(const char* program, char* const argv[], const Step& step, int err, const sigset_t& mask,
          pid_t& pid) {
  const char* folder = step.folder.empty() ? nullptr : step.folder.c_str();
  const int in = step.in, out = step.out;
  volatile int failure = 0;
  const pid_t child = vfork();
  if (child == 0) {
    struct sigaction usual {
    }, ignore{};
    usual.sa_handler = SIG_DFL;
    ignore.sa_handler = SIG_IGN;
    for (int sig : kEndingSignals) {
      struct sigaction was {};
      if (sigaction(sig, &usual, &was) == 0 && was.sa_handler == SIG_IGN) {
        sigaction(sig, &ignore, nullptr);  // an ignored signal stays ignored
      }
    }
    sigprocmask(SIG_SETMASK, &mask, nullptr);
    if ((folder == nullptr || chdir(folder) == 0) && (in < 0 || dup2(in, STDIN_FILENO) >= 0) &&
        (out < 0 || dup2(out, STDOUT_FILENO) >= 0) && (err < 0 || dup2(err, STDERR_FILENO) >= 0)) {
      execve(program, argv, environ);
    }
    failure = errno;
    _exit(127);
  }
  if (child < 0) return errno;
  if (failure != 0) {
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
    }
    return failure;
  }
  pid = child;
  return 0;
}

Ended ended(int status) {
  if (WIFSIGNALED(status)) return {128 + WTERMSIG(status), {}};
  return {WEXITSTATUS(status), {}};
}

}  // namespace

void guardRoad() { guard::onEnd(undoRoad); }

void guardProgramFirst() { guard::onEnd(endProgram); }

void setWorkFolder(const std::string& path) {
  undo.folderNamed.store(false);
  if (path.empty() || path.size() >= sizeof undo.folder) return;
  std::memcpy(undo.folder, path.c_str(), path.size() + 1);
  undo.folderNamed.store(true);
}

Ended run(const Step& step) {
  int pipe[2] = {-1, -1};
  int err = step.err;
  if (!step.dropLine.empty() && err < 0 && pipe2(pipe, O_CLOEXEC) == 0) err = pipe[1];
  const std::string program =
      step.program.find('/') == std::string::npos ? onPath(step.program) : step.program;
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(step.program.c_str()));
  for (const std::string& arg : step.args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);

  // A signal that comes before the program's id is known waits until it is.
  const sigset_t ending = endingSignals();
  sigset_t before;
  pthread_sigmask(SIG_BLOCK, &ending, &before);
  pid_t pid = 0;
  const int error =
      program.empty() ? ENOENT : start(program.c_str(), argv.data(), step, err, before, pid);
  if (error == 0) undo.child.store(pid);
  if (pipe[1] >= 0) close(pipe[1]);
  if (pipe[0] >= 0) undo.pipe.store(pipe[0]);
  pthread_sigmask(SIG_SETMASK, &before, nullptr);

  if (error != 0) {
    const int fd = undo.pipe.exchange(-1);
    if (fd >= 0) close(fd);
    return {error == ENOENT ? 127 : 126, std::strerror(error)};
  }
  if (pipe[0] >= 0) {
    passOn(pipe[0], step.dropLine);
    const int fd = undo.pipe.exchange(-1);
    if (fd >= 0) close(fd);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      undo.child.store(0);
      return {126, std::strerror(errno)};
    }
  }
  undo.child.store(0);
  return ended(status);
}

Ended runHere(Command command, const std::string& program, const std::vector<std::string>& args) {
  std::vector<std::string> words{program};
  words.insert(words.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  struct sigaction fileSize {};
  sigaction(SIGXFSZ, nullptr, &fileSize);
  const int code = command(static_cast<int>(words.size()), argv.data());
  sigaction(SIGXFSZ, &fileSize, nullptr);
  return {code, {}};
}

}  // namespace road
