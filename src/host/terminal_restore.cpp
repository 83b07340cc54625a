// The steps, the exit and crash handlers that run them, and the handover.
#include "host/terminal_restore.h"

#include <signal.h>

#include <cstdlib>
#include <initializer_list>

namespace kry::host {
namespace {

constexpr int STEPS = 2;
void (*volatile g_steps[STEPS])() = {};
void (*g_give[STEPS])() = {};
void (*g_take[STEPS])() = {};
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

namespace kry::host {

void set_handover(RestoreStep step, void (*give)(), void (*take)()) {
  g_give[int(step)] = give;
  g_take[int(step)] = take;
}

void hand_terminal_over() {
  for (int i = 0; i < STEPS; ++i)
    if (g_give[i]) g_give[i]();
}

void take_terminal_back() {
  for (int i = STEPS - 1; i >= 0; --i)
    if (g_take[i]) g_take[i]();
}

}  // namespace kry::host
