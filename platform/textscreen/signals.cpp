// Puts the terminal back however the program ends or stops, takes it again when
// the program resumes, and asks for a redraw when the terminal changes size.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>

#include "platform/textscreen/terminal.h"
#include "platform/textscreen/terminal_state.h"

namespace ts::detail {
namespace {

// The signals that end the program: the terminal is restored, then the signal
// takes its default course.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT};

std::terminate_handler previousTerminate = nullptr;

void restoreAtExit() {
  if (terminalState.outputAttached) screen().present(true);
  terminalState.ended = 1;
  restoreModes();
}

// Delivers the signal again with its default action, at once.
void raiseDefault(int sig) {
  signal(sig, SIG_DFL);
  raise(sig);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
}

void restoreOnSignal(int sig) {
  restoreModes();
  raiseDefault(sig);
}

void installHandler(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

// Ctrl-Z: the terminal is put back, the program stops; it goes on where it was.
void suspendOnSignal(int sig) {
  const int savedErrno = errno;
  restoreModes();
  raiseDefault(sig);  // stops here until SIGCONT
  // Not stopped (an orphaned process group): the run goes on as it was.
  if (!terminalState.modesEntered && !terminalState.ended) enterModes();
  installHandler(sig, suspendOnSignal);
  errno = savedErrno;
}

// Resumed: the input mode is taken again when the program is in the foreground
// (from the background that would stop it again, and typed keys are the
// shell's), and the screen is drawn again, since the shell has written over it.
void resumeOnSignal(int) {
  if (terminalState.ended) return;
  const int savedErrno = errno;
  if (inForeground())
    enterModes();
  else
    terminalState.modesEntered = 1;
  terminalState.redrawWanted = 1;
  errno = savedErrno;
}

void redrawOnResize(int) { terminalState.redrawWanted = 1; }

void restoreOnTerminate() {
  restoreModes();
  if (previousTerminate) previousTerminate();
  std::abort();
}

// A signal the program was started with ignored (nohup, a background job) stays ignored.
bool ignored(int sig) {
  struct sigaction current {};
  return sigaction(sig, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

}  // namespace

void installRestorers() {
  if (terminalState.restorersInstalled) return;
  terminalState.restorersInstalled = true;
  std::atexit(restoreAtExit);
  for (int sig : kEndingSignals)
    if (!ignored(sig)) installHandler(sig, restoreOnSignal);
  if (!ignored(SIGTSTP)) installHandler(SIGTSTP, suspendOnSignal);
  installHandler(SIGCONT, resumeOnSignal);
  installHandler(SIGWINCH, redrawOnResize);
  previousTerminate = std::set_terminate(restoreOnTerminate);
}

}  // namespace ts::detail
