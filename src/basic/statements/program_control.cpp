// RUN, CHAIN, CLEAR, the assignments to PTR#, PAGE, TIME, LOMEM and HIMEM,
// WIDTH and TRACE.
#include "basic/runtime/basic_stack.h"
#include "basic/runtime/main_loop.h"
#include "basic/program/program_lines.h"
#include "basic/program/program_load.h"
#include "basic/runtime/startup.h"
#include "basic/program/tokens.h"
#include "basic/remember/remember.h"
#include "basic/os/channels.h"
#include "basic/os/clock.h"
#include "basic/statements/control_stack.h"
#include "basic/statements/internal.h"
#include "basic/statements/statements.h"
#include "basic/values/evaluator.h"
#include "basic/variables/variables.h"

namespace kry {
namespace {

// PAGE= and LOMEM= take a value inside the first 64 KB.
inline uint16_t first_64k_value(uint16_t& p) {
  p = expect_equals(p);
  int32_t v = eval_integer(p);
  // The unsigned comparison refuses negative values as well: -1 becomes 0xFFFFFFFF.
  if (uint32_t(v) > 0xFFFF) raise_error(err::TOO_BIG);
  return uint16_t(v);
}

// Never returns: after the load, NewRun unwinds out of the running statement. The name goes
// through the string accumulator because chain_load takes an address.
[[noreturn]] void chain(uint16_t p) {
  StringRef s = eval_string(p);
  string_to_accumulator(s);
  chain_load(ws::STRING_ACCUMULATOR);
  throw NewRun{};
}

}  // namespace

// RUN alone starts the present program again; with anything after it, the rest is a string
// expression and is handled just as in CHAIN.
uint16_t stmt_run(uint16_t p) {
  if (end_of_statement(p)) throw NewRun{};
  chain(p);
}

uint16_t stmt_chain(uint16_t p) { chain(p); }

uint16_t stmt_clear(uint16_t p) {
  note_heap_cleared();
  clear_variables();
  // DATA reading starts over too, from the search that begins at PAGE.
  st16(ws::DATA_POINTER, find_line_with_token(page(), tok::DATA).pos);
  return p;
}

uint16_t stmt_ptr_assign(uint16_t p) {
  const uint16_t channel = uint16_t(eval_channel(p));
  p = expect_equals(p);
  ptr_set(channel, uint32_t(eval_integer(p)));
  return p;
}

uint16_t stmt_page_assign(uint16_t p) {
  // The value is checked before the store, so one that is refused leaves PAGE and the remembered
  // data as they were.
  st16(ws::PAGE, first_64k_value(p));
  // What is remembered belongs to the program at the old PAGE.
  remember::forget_all(remember::Reason::ProgramChanged);
  remember::watch_program_text();
  return p;
}

uint16_t stmt_time_assign(uint16_t p) {
  // TIME$ takes a string, passed on by way of the accumulator; plain TIME takes an integer.
  if (DATA[p] == '$') {
    p = expect_equals(uint16_t(p + 1));
    string_to_accumulator(eval_string(p));
    time_string_set(ws::STRING_ACCUMULATOR);
    return p;
  }
  p = expect_equals(p);
  time_set(uint32_t(eval_integer(p)));
  return p;
}

uint16_t stmt_lomem_assign(uint16_t p) {
  // Evaluated before the variables are cleared, so the expression can still use them, and an error
  // in it loses nothing.
  uint16_t v = first_64k_value(p);
  note_heap_cleared();
  clear_variables();
  st16(ws::LOMEM, v);
  // HEAP_TOP is a segment number, so LOMEM is rounded up to the next 16 bytes: 0x1901 gives
  // DATA_SEG + 0x191.
  st16(ws::HEAP_TOP, uint16_t(DATA_SEG + (uint32_t(v) + 15) / 16));
  return p;
}

uint16_t stmt_himem_assign(uint16_t p) {
  p = expect_equals(p);
  int32_t v = eval_integer(p);
  // The stack must be empty before HIMEM moves; the statement is refused while anything is still
  // held there.
  if (!stack_is_empty()) raise_error(err::MISTAKE);
  if (v < 0 || v >= 0x100000) raise_error(err::TOO_BIG);
  // Never above the start-up HIMEM: the channel buffers lie beyond it.
  uint32_t startup_himem = (uint32_t(memory_layout().memory_top) - 0xC0 - DATA_SEG) * 16;
  if (uint32_t(v) > startup_himem) raise_error(err::NO_ROOM);
  // Keeps at least 512 bytes between HEAP_TOP and the new HIMEM, compared in 16-byte units.
  // Testing v < 512 first keeps the subtraction from going negative.
  if (v < 512 || DATA_SEG + uint32_t(v - 512) / 16 < ld16(ws::HEAP_TOP)) raise_error(err::NO_ROOM);
  stack_set_himem(uint32_t(v));
  g_interp.stale = StaleFrames{};
  return p;
}

uint16_t stmt_width(uint16_t p) {
  // Only the low byte is kept, so WIDTH 256 stores 0.
  DATA[ws::WIDTH] = uint8_t(eval_integer(p));
  return p;
}

uint16_t stmt_trace(uint16_t p) {
  uint8_t c = DATA[p];
  if (c == tok::ON || c == tok::OFF) {
    // ON stores the highest limit and OFF the lowest.
    st16(ws::TRACE_LIMIT, c == tok::ON ? 0xFFFF : 0);
    return uint16_t(p + 1);
  }
  // The limit is stored one lower than given: TRACE 1000 stores 999. TRACE 1 therefore equals OFF,
  // and TRACE 0 wraps to 0xFFFF, the same as ON.
  st16(ws::TRACE_LIMIT, uint16_t(eval_integer(p) - 1));
  return p;
}

}  // namespace kry
