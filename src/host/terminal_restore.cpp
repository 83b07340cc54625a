// The steps, and the exit and crash handlers that run them.
#include "host/terminal_restore.h"

#include <signal.h>

#include <cstdlib>
#include <initializer_list>

namespace kry::host {
namespace {

constexpr int STEPS = 2;
void (*volatile g_steps[STEPS])() = {};
bool g_handlers = false;

// A crash: the terminal back first, then the signal's own end.
void on_fatal_signal(int sig) {
  restore_terminal_now();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void at_exit() { restore_terminal_now(); }

}  // namespace

void set_restore_step(RestoreStep step, void (*fn)()) {
  g_steps[int(step)] = fn;
  if (g_handlers || !fn) return;
  g_handlers = true;
  std::atexit(at_exit);
  struct sigaction sa {};
  sa.sa_handler = on_fatal_signal;
  sigemptyset(&sa.sa_mask);
  for (const int sig : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT}) ::sigaction(sig, &sa, nullptr);
}

void restore_terminal_now() {
  for (int i = 0; i < STEPS; ++i)
    if (void (*fn)() = g_steps[i]) fn();
}

}  // namespace kry::host
