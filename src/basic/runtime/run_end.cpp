// The ways a run ends inside the program: END, STOP, and an error that no
// ON ERROR traps (its message, " at line N", the process exit).
#include "basic/os/channels.h"
#include "basic/program/program_lines.h"
#include "basic/runtime/basic_stack.h"
#include "basic/runtime/interpreter_state.h"
#include "basic/runtime/main_loop.h"
#include "basic/runtime/module_code.h"
#include "basic/runtime/print_char.h"
#include "basic/runtime/process_exit.h"
#include "basic/runtime/run_end.h"
#include "basic/screen/vdu_stream.h"

namespace kry {

[[noreturn]] void do_end() {
  if (line_number_of(ld16(ws::STMT_PTR)) != 0) close_channel(0);
  process_exit();
}

[[noreturn]] void do_stop() {
  print_newline();
  print_inline_text("STOP");
  uint16_t n = line_number_of(ld16(ws::STMT_PTR));
  if (n != 0) {
    print_inline_text(" at line ");
    print_decimal(n);
  }
  print_newline();
  process_exit();
}

[[noreturn]] void report_untrapped_error(int exit_code) {
  stack_empty();
  st16(ws::TRACE_LIMIT, 0);
  if (ld16(ws::OUTPUT_REDIRECT) != 3) st16(ws::OUTPUT_REDIRECT, 0);
  vdu_reset_queue();
  print_newline();
  print_expanded(code_phys(ld16(ws::ERROR_MESSAGE)));
  uint16_t erl = ld16(ws::ERL);
  if (erl != 0) {
    print_inline_text(" at line ");
    print_decimal(erl);
    close_channel(0);
  }
  print_newline();
  if (exit_code == PROGRAM_ERROR_EXIT) {
    const int number = DATA[ws::ERR];
    exit_code = !g_interp.exit_on_error ? 0 : number == 0 ? 1 : number;
  }
  process_exit(exit_code);
}

}  // namespace kry
