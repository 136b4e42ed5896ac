/*
 * Runs a program as a child process, feeds it input and collects what it prints. After the fork,
 * run serves all three pipes from one poll loop, so output is drained while input is still being
 * fed. The loop ends when both output pipes reach end of file or the time is up, and the child is
 * then reaped. execChild is the child's half and is also used by Child for background programs.
 */
#include "support/run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace kt {

std::string bin(const std::string& program) {
  const std::string dir = KELVANE_BIN_DIR;
  const std::string path = dir + "/" + program;
  // A test of a program that was not built fails on this, not on what it reads.
  if (access(path.c_str(), X_OK) != 0) {
    // The hint drops the last part of the folder: /x/build/bin gives /x/build.
    throw std::runtime_error(program + " is not built: " + path + " is missing (build the suite: " +
                             "cmake --build " + dir.substr(0, dir.rfind('/')) + ")");
  }
  return path;
}

std::string source(const std::string& relative) {
  return std::string(KELVANE_SOURCE_DIR) + "/" + relative;
}

void execChild(const std::vector<std::string>& argv, const RunOptions& options) {
  // _exit skips the exit handlers and buffered output that the child copied from the test program.
  if (!options.cwd.empty() && chdir(options.cwd.c_str()) != 0) _exit(126);
  // putenv keeps the pointer it is given, so each string is a copy that is never freed.
  for (const auto& e : options.env) putenv(strdup(e.c_str()));
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  // execv finds the end of the arguments by this null; it does not search PATH, so argv[0] must be
  // a path.
  args.push_back(nullptr);
  execv(args[0], args.data());
  _exit(127);
}

RunResult run(const std::vector<std::string>& argv, const RunOptions& options) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // A child still holding in[1] would never see the end of its own input.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    execChild(argv, options);
  }
  // Reads report end of file only once no write end is open, so the parent gives up its own
  // copies.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  // Writing to a child that has closed its input then returns an error instead of killing the test
  // program.
  signal(SIGPIPE, SIG_IGN);

  RunResult result;
  size_t written = 0;
  int inFd = in[1];
  if (options.input.empty()) {
    close(inFd);
    inFd = -1;
  } else {
    // A blocking write of more than the pipe can hold would stall the loop and leave the output
    // unread.
    fcntl(inFd, F_SETFL, O_NONBLOCK);
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeoutSeconds);
  bool outOpen = true, errOpen = true;
  char buf[65536];
  while (outOpen || errOpen) {
    pollfd fds[3];
    int n = 0;
    if (outOpen) fds[n++] = {out[0], POLLIN, 0};
    if (errOpen) fds[n++] = {err[0], POLLIN, 0};
    if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(pid, SIGKILL);
      break;
    }
    if (poll(fds, n, static_cast<int>(left.count())) < 0 && errno != EINTR) break;
    for (int i = 0; i < n; ++i) {
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == inFd) {
        ssize_t w = write(inFd, options.input.data() + written, options.input.size() - written);
        if (w > 0) written += static_cast<size_t>(w);
        if (w < 0 || written == options.input.size()) {
          close(inFd);
          inFd = -1;
        }
        continue;
      }
      ssize_t r = read(fds[i].fd, buf, sizeof buf);
      std::string& sink = fds[i].fd == out[0] ? result.out : result.err;
      if (r > 0) {
        sink.append(buf, static_cast<size_t>(r));
      } else {
        (fds[i].fd == out[0] ? outOpen : errOpen) = false;
      }
    }
  }
  if (inFd >= 0) close(inFd);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child killed at the deadline by SIGKILL, signal 9, gives 137.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

}  // namespace kt
