// POS and VPOS: the text cursor inside the text window.
#include "basic/screen/text_cursor.h"
#include "basic/values/function_routines.h"

namespace kry {

Value fn_pos(uint16_t&) { return int_value(text_cursor_pos().column); }
Value fn_vpos(uint16_t&) { return int_value(text_cursor_pos().row); }

}  // namespace kry
