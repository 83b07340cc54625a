// The interpreter's main loop: runs, lines, statements and their dispatch,
// and the helpers that statement handlers share.
#pragma once
#include <cstdint>

#include "basic/program/program_lines.h"
#include "basic/runtime/workspace.h"
#include "pc/memory.h"

namespace kry {

// A statement handler starts at the text position after its token (spaces
// skipped) and returns the position at which the main loop continues.
using StatementHandler = uint16_t (*)(uint16_t p);

// run_program's steps: empty the stack, seed RND, clear the variables, drop
// the error handler, set the data pointer; returns the first statement's
// position (start_line at PAGE).
uint16_t run_program();

// Runs the program from the start of a run until the process ends.
[[noreturn]] void interpret();

// Executes statements from p. A nested loop (FN) passes the stack position of
// its FRAME_FN and returns when "=" hands back the function's value; the
// outermost loop passes 0 and never returns.
void statement_loop(uint16_t p, uint32_t fn_frame);

// Steps into the line whose length byte is at p (END at the end marker),
// with TRACE output; returns the position of its text.
uint16_t start_line_full(uint16_t p);
// (The usual case inline: a line, and TRACE off.)
inline uint16_t start_line(uint16_t p) {
  if (DATA[p] != 0 && ld16(ws::TRACE_LIMIT) == 0) return uint16_t(p + line::TEXT);
  return start_line_full(p);
}
// The start of the next line, whatever follows on this one.
uint16_t skip_line(uint16_t p);

inline uint16_t skip_spaces(uint16_t p) {
  while (DATA[p] == ' ') ++p;
  return p;
}
// After spaces: is the position at ":", CR or ELSE? (Not consumed.)
bool end_of_statement(uint16_t& p);
// After spaces, consumes "=" or raises "Mistake".
uint16_t expect_equals(uint16_t p);

}  // namespace kry
