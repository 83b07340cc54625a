// SIGINT and SIGTERM on Linux: each asks the running program to end through
// its process exit (so every file is flushed and closed and output written
// out), and then the process ends by that same signal, so that a shell loop
// around kry stops on Ctrl-C as it does around any Linux program. A signal
// that was ignored when kry started stays ignored.
#pragma once

namespace kry::front {

void install_termination_handlers();

// After the process exit and the display's last output: when a signal
// ended the run (its exit code is 128 + the signal), the signal's default
// action is restored and the signal raised; otherwise returns.
void end_by_signal_if_asked(int exit_code);

}  // namespace kry::front
