// Puts the terminal back however the program ends or stops, takes it again when
// the program resumes, and asks for a redraw when the terminal changes size.
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <exception>

#include "platform/guard/guard.h"
#include "platform/textscreen/terminal.h"
#include "platform/textscreen/terminal_state.h"

namespace ts::detail {
namespace {

std::terminate_handler previousTerminate = nullptr;

void restoreAtExit() {
  if (terminalState.outputAttached) screen().present(true);
  terminalState.ended = 1;
  restoreModes();
}

void installHandler(int sig, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
}

// After Ctrl-Z: when the program was not stopped (an orphaned process group), the
// run goes on as it was. A real stop ends in SIGCONT, which takes the modes again.
void afterStop() {
  if (!terminalState.modesEntered && !terminalState.ended) enterModes();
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

}  // namespace

void installRestorers() {
  if (terminalState.restorersInstalled) return;
  terminalState.restorersInstalled = true;
  std::atexit(restoreAtExit);
  guard::onEnd(restoreModes);
  guard::onStop(restoreModes, afterStop);
  installHandler(SIGCONT, resumeOnSignal);
  installHandler(SIGWINCH, redrawOnResize);
  previousTerminate = std::set_terminate(restoreOnTerminate);
}

}  // namespace ts::detail
