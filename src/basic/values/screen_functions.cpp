// POS and VPOS: the text cursor inside the text window. POINT(x, y): the
// graphics colour at a point.
#include "basic/screen/graphics_ops.h"
#include "basic/screen/text_cursor.h"
#include "basic/values/evaluator.h"
#include "basic/values/function_routines.h"

namespace kry {

Value fn_pos(uint16_t&) { return int_value(text_cursor_pos().column); }
Value fn_vpos(uint16_t&) { return int_value(text_cursor_pos().row); }

Value fn_point(uint16_t& p) {
  const int32_t x = eval_integer(p);
  check_comma(p);
  const int32_t y = eval_integer(p);
  check_bracket(p);
  return int_value(point_value(int16_t(x), int16_t(y)));
}

}  // namespace kry
