// The terminal put back on every way out of the process, and handed to a
// child process and taken back. The backends that
// change the terminal (the display's screen, the keyboard's raw mode) each
// register one step; the steps run in a fixed order (the display's first,
// while the keyboard's settings still hold, then the keyboard's) at exit, on
// a crash of the host side (a fatal signal, which then ends the process as
// it would have), and when asked before a signal ends the process. A step
// must be async-signal-safe and do nothing when run a second time.
#pragma once

namespace kry::host {

enum class RestoreStep { Display, Keyboard };

// Registers the step (nullptr removes it); the first registration installs
// the exit and crash handlers.
void set_restore_step(RestoreStep step, void (*fn)());

// Runs every registered step now, in order.
void restore_terminal_now();

// A backend's own ways to give the terminal to a child process as the user
// had it, and to take it back after (nullptr removes them).
void set_handover(RestoreStep step, void (*give)(), void (*take)());
void hand_terminal_over();  // before the child starts
void take_terminal_back();  // after it has ended

}  // namespace kry::host
