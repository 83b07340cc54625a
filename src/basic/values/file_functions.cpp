// The channel functions: OPENIN, OPENOUT, OPENUP, PTR#, BGET#, EXT#, EOF#.
#include "basic/os/channels.h"
#include "basic/values/evaluator.h"
#include "basic/values/function_routines.h"

namespace kry {
namespace {

// The name, a string factor, handed to the open as CR-terminated text.
Value open_named(uint16_t& p, OpenMode mode) {
  string_to_accumulator(eval_string_factor(p));
  uint16_t name = ws::STRING_ACCUMULATOR;
  return int_value(open_channel(name, mode));
}

inline uint16_t channel(uint16_t& p) { return uint16_t(eval_channel(p)); }

}  // namespace

Value fn_openin(uint16_t& p) { return open_named(p, OpenMode::In); }
Value fn_openout(uint16_t& p) { return open_named(p, OpenMode::Out); }
Value fn_openup(uint16_t& p) { return open_named(p, OpenMode::Up); }
Value fn_ptr(uint16_t& p) { return int_value(int32_t(ptr_get(channel(p)))); }
Value fn_bget(uint16_t& p) { return int_value(bget(channel(p)).byte); }
Value fn_ext(uint16_t& p) { return int_value(int32_t(ext_get(channel(p)))); }
Value fn_eof(uint16_t& p) { return Value::number(eof_test(channel(p)) ? TRUE_NUM : FALSE_NUM); }

}  // namespace kry
