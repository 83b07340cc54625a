// run_program, start_line and the statement loop with its dispatch and its
// catching of errors.
#include "basic/runtime/main_loop.h"

#include "basic/runtime/basic_stack.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/print_char.h"
#include "basic/runtime/run_end.h"
#include "basic/program/program_lines.h"
#include "basic/statements/statement_table.h"
#include "basic/program/text_scan.h"
#include "basic/program/tokens.h"
#include "basic/os/clock.h"
#include "basic/os/io_vectors.h"
#include "basic/variables/variables.h"

namespace kry {

// Runs a program in three layers: interpret starts again on NewRun, statement_loop catches BASIC
// errors, and run_statements dispatches one statement after another by its first byte. The text
// position travels through the handlers' arguments and results, while STMT_PTR keeps where the
// current statement began, from which raise_error_text works out ERL. run_program empties the
// stack and clears the variables before start_line enters the first line.
uint16_t run_program() {
  stack_empty();
  uint32_t t;
  // The clock is read again while its low 16 bits are zero, so the first two seed bytes are not
  // both zero.
  do t = time_read(); while ((t & 0xFFFF) == 0);
  DATA[ws::RND_SEED] = uint8_t(t);
  DATA[ws::RND_SEED + 1] = uint8_t(t >> 8);
  DATA[ws::RND_SEED + 4] = uint8_t(t);
  clear_variables();
  st16(ws::ON_ERROR_PTR, 0);
  st16(ws::ON_ERROR_SP, 0);
  st16(ws::DATA_POINTER, find_line_with_token(page(), tok::DATA).pos);
  return start_line(page());
}

uint16_t start_line_full(uint16_t p) {
  if (DATA[p] == 0) do_end();
  uint16_t number = line_number_at(p);
  uint16_t limit = ld16(ws::TRACE_LIMIT);
  if (limit != 0 && number <= limit) {
    print_char('[');
    print_decimal(number);
    print_char(']');
    print_char(' ');
  }
  return uint16_t(p + line::TEXT);
}

uint16_t skip_line(uint16_t p) { return start_line(uint16_t(scan_to_cr(p) + 1)); }

bool end_of_statement(uint16_t& p) {
  p = skip_spaces(p);
  uint8_t c = DATA[p];
  return c == ':' || c == CR || c == tok::ELSE;
}

uint16_t expect_equals(uint16_t p) {
  p = skip_spaces(p);
  if (DATA[p] != '=') raise_error(err::MISTAKE);
  return uint16_t(p + 1);
}

namespace {

// The statement loop proper; returns only when "=" completes a function.
void run_statements(uint16_t p) {
  for (;;) {
    st16(ws::STMT_PTR, p);
    statement_poll();
    uint8_t b;
    while ((b = DATA[p]) == ' ' || b == ':') ++p;
    if (b == CR) {
      p = start_line(uint16_t(p + 1));
      continue;
    }
    if (b == '=') {
      ++p;
      if (stmt_fn_return(p)) return;
      continue;
    }
    p = STATEMENT_DISPATCH[b](p);
  }
}

}  // namespace

void statement_loop(uint16_t p, uint32_t fn_frame) {
  for (;;) {
    try {
      run_statements(p);
      return;
    } catch (const BasicError& e) {
      const bool trapped = e.number != 0 && ld16(ws::ON_ERROR_PTR) != 0;
      if (fn_frame != 0) {
        // Handled here only when its ON ERROR LOCAL lies inside this call.
        uint16_t cut = ld16(ws::ON_ERROR_SP);
        // The stack grows downwards, so a cut below fn_frame belongs to this call. Other errors go
        // on to the loop outside, which tests them against its own frame.
        if (!trapped || cut == 0 || cut >= fn_frame) throw;
      } else if (!trapped) {
        report_untrapped_error();
      }
      // The stack needs no cut here: raise_error_text made it before throwing.
      p = ld16(ws::ON_ERROR_PTR);
    }
  }
}

[[noreturn]] void interpret() {
  uint16_t p = run_program();
  for (;;) {
    try {
      statement_loop(p, 0);
    } catch (const NewRun&) {
      // statement_loop catches only BasicError, so NewRun passes through it and the nested loops
      // are unwound before the new run starts.
      p = run_program();
    }
  }
}

}  // namespace kry
