// GET, GET$, INKEY and INKEY$: keys through the read-character vector and
// the timed vector.
#include "basic/os/keyboard_input.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/main_loop.h"
#include "basic/runtime/workspace.h"
#include "basic/values/evaluator.h"
#include "basic/values/function_routines.h"
#include "pc/bios/ports.h"

namespace kry {
namespace {

Value one_char_string(uint8_t c) {
  DATA[ws::STRING_ACCUMULATOR] = c;
  return Value::string(StringRef{ws::STRING_ACCUMULATOR, 1});
}

// INKEY's limit: the argument's low 16 bits, in centiseconds.
bool timed_key(uint16_t& p, KeyRead& key) {
  const uint16_t t = uint16_t(eval_integer_factor(p));
  return read_char_timed_vector(t, key);
}

}  // namespace

Value fn_get(uint16_t& p) {
  // GET(port): a byte read from an I/O port.
  if (DATA[skip_spaces(p)] == '(') return int_value(port_in(uint16_t(eval_integer_factor(p))));
  return int_value(read_char_vector().code);
}

Value fn_get_string(uint16_t&) { return one_char_string(read_char_vector().code); }

Value fn_inkey(uint16_t& p) {
  KeyRead key;
  return int_value(timed_key(p, key) ? key.code : -1);
}

Value fn_inkey_string(uint16_t& p) {
  KeyRead key;
  if (!timed_key(p, key)) return Value::string(StringRef{ws::STRING_ACCUMULATOR, 0});
  return one_char_string(key.code);
}

}  // namespace kry
