// The routines of the function table, by the files that hold them. Each
// starts just after its token and leaves p after its argument.
#pragma once
#include <cstdint>

#include "basic/values/value.h"

namespace kry {

// State: the line-number token, PAGE, LOMEM, HIMEM, TOP, TIME, COUNT, ERL,
// ERR, TRUE, FALSE.
Value fn_line_number(uint16_t& p);
Value fn_page(uint16_t& p);
Value fn_lomem(uint16_t& p);
Value fn_himem(uint16_t& p);
Value fn_top(uint16_t& p);
Value fn_time(uint16_t& p);
Value fn_count(uint16_t& p);
Value fn_erl(uint16_t& p);
Value fn_err(uint16_t& p);
Value fn_true(uint16_t& p);
Value fn_false(uint16_t& p);

// Strings.
Value fn_asc(uint16_t& p);
Value fn_len(uint16_t& p);
Value fn_chr(uint16_t& p);
Value fn_str(uint16_t& p);
Value fn_val(uint16_t& p);
Value fn_left(uint16_t& p);
Value fn_mid(uint16_t& p);
Value fn_right(uint16_t& p);
Value fn_instr(uint16_t& p);
Value fn_string(uint16_t& p);

// Channels.
Value fn_openin(uint16_t& p);
Value fn_openout(uint16_t& p);
Value fn_openup(uint16_t& p);
Value fn_ptr(uint16_t& p);
Value fn_bget(uint16_t& p);
Value fn_ext(uint16_t& p);
Value fn_eof(uint16_t& p);

// Keys.
Value fn_get(uint16_t& p);
Value fn_get_string(uint16_t& p);
Value fn_inkey(uint16_t& p);
Value fn_inkey_string(uint16_t& p);

// The screen: POS and VPOS; and USR.
Value fn_pos(uint16_t& p);
Value fn_vpos(uint16_t& p);
Value fn_point(uint16_t& p);  // POINT(x, y)
Value fn_usr(uint16_t& p);

// EVAL.
Value fn_eval(uint16_t& p);

}  // namespace kry
