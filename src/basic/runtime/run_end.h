// The ways a run ends inside the program: END, STOP and the untrapped error.
#pragma once

namespace kry {

// END and STOP.
[[noreturn]] void do_end();
[[noreturn]] void do_stop();

// The exit code of an untrapped error in the program: 0, as on DOS, or with
// KRY_EXIT_ON_ERROR=1 the error number (1 for error 0).
constexpr int PROGRAM_ERROR_EXIT = -1;

// The untrapped-error path: message, " at line N", process exit (start-up's
// own load passes the error number as the exit code, as the runner would).
[[noreturn]] void report_untrapped_error(int exit_code = PROGRAM_ERROR_EXIT);

}  // namespace kry
