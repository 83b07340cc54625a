// The termination handlers, and ending the process by the signal.
#include "front/signals.h"

#include <signal.h>

#include "pc/dos/dos_process.h"

namespace kry::front {
namespace {

volatile sig_atomic_t g_received = 0;

void on_signal(int sig) {
  g_received = sig;
  request_termination(sig);
}

}  // namespace

void install_termination_handlers() {
  // SIGHUP too: a terminal that goes away ends the program the same way,
  // with the terminal's settings put back.
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction old {};
    if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    struct sigaction sa {};
    sa.sa_handler = on_signal;
    sigemptyset(&sa.sa_mask);
    sigaction(sig, &sa, nullptr);
  }
}

void end_by_signal_if_asked(int exit_code) {
  const int sig = g_received;
  if (sig == 0 || exit_code != 128 + sig) return;
  signal(sig, SIG_DFL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, sig);
  pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
  raise(sig);
}

}  // namespace kry::front
