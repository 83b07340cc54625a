// The ways a run ends inside the program: END, STOP and the untrapped error.
#pragma once

namespace kry {

// END and STOP.
[[noreturn]] void do_end();
[[noreturn]] void do_stop();

// The untrapped-error path: message, " at line N", process exit (exit code 0;
// start-up's own load passes the error number, as the runner would).
[[noreturn]] void report_untrapped_error(int exit_code = 0);

}  // namespace kry
