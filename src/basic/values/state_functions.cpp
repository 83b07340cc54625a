// The functions that read the interpreter's state: the line-number token,
// PAGE, LOMEM, HIMEM, TOP, TIME, TIME$, COUNT, ERL, ERR, TRUE and FALSE.
#include "basic/os/clock.h"
#include "basic/program/tokeniser.h"
#include "basic/runtime/basic_stack.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/workspace.h"
#include "basic/values/function_routines.h"

namespace kry {

// Each routine starts with p just after its token and wraps one piece of interpreter state as a
// Value, some read from workspace cells and some through calls. Only the line-number token, TOP
// and TIME look at the text at p, and they move p past the bytes they use.
Value fn_line_number(uint16_t& p) {
  const uint8_t b[3] = {DATA[p], DATA[uint16_t(p + 1)], DATA[uint16_t(p + 2)]};
  p = uint16_t(p + 3);
  return int_value(decode_line_number(b));
}

Value fn_page(uint16_t&) { return int_value(ld16(ws::PAGE)); }
Value fn_lomem(uint16_t&) { return int_value(ld16(ws::LOMEM)); }
Value fn_himem(uint16_t&) { return int_value(int32_t(himem_value())); }
Value fn_top(uint16_t& p) {
  // The P must follow the token directly, since no spaces are skipped.
  if (DATA[p] != 'P') raise_error(err::SYNTAX);
  ++p;
  return int_value(ld16(ws::TOP));
}
Value fn_time(uint16_t& p) {
  if (DATA[p] == '$') {
    ++p;
    time_string();
    // The result refers to the accumulator itself, so it holds only until that is next written.
    return Value::string(StringRef{ws::STRING_ACCUMULATOR, TIME_STRING_LENGTH});
  }
  return int_value(int32_t(time_read()));
}
Value fn_count(uint16_t&) { return int_value(DATA[ws::COUNT]); }
Value fn_erl(uint16_t&) { return int_value(ld16(ws::ERL)); }
Value fn_err(uint16_t&) { return int_value(DATA[ws::ERR]); }
Value fn_true(uint16_t&) { return Value::number(TRUE_NUM); }
Value fn_false(uint16_t&) { return Value::number(FALSE_NUM); }
}  // namespace kry
