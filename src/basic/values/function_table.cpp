// The function table, and the routines that only hand an argument on: the
// numeric functions of one factor, RND, PI, NOT and FN.
#include "basic/values/function_table.h"

#include <array>

#include "basic/numbers/numeric_functions.h"
#include "basic/program/tokens.h"
#include "basic/runtime/errors.h"
#include "basic/statements/statements.h"
#include "basic/values/evaluator.h"
#include "basic/values/function_routines.h"

namespace kry {

namespace {

// Functions whose layers are not connected yet.
Value not_connected(uint16_t&) { raise_error(err::SYNTAX); }

// A numeric function of one numeric factor: its token is just before p.
Value one_argument(uint16_t& p) {
  const NumericFunction f = ONE_ARGUMENT_NUMERIC[DATA[uint16_t(p - 1)]];
  return Value::number(f(eval_number_factor(p)));
}
Value fn_not(uint16_t& p) { return Value::number(int_num(~eval_integer_factor(p))); }
Value fn_fn(uint16_t& p) { return call_fn(p); }
Value fn_pi_value(uint16_t&) { return Value::number(fn_pi()); }
Value fn_rnd_value(uint16_t& p) {
  if (DATA[p] != '(') return Value::number(fn_rnd());
  ++p;
  const int32_t n = eval_integer(p);
  check_bracket(p);
  return Value::number(fn_rnd_arg(n));
}

// Every token's routine: the functions of one numeric factor from their
// list, the others by name. (Built when the program starts: a sanitizer
// build cannot test function addresses in a constant expression.)
std::array<FunctionRoutine, FUNCTION_COUNT> build_table() {
  std::array<FunctionRoutine, FUNCTION_COUNT> t{};
  for (unsigned i = 0; i < FUNCTION_COUNT; ++i)
    t[i] = ONE_ARGUMENT_NUMERIC[FIRST_FUNCTION_TOKEN + i] ? one_argument : not_connected;
  auto at = [&](uint8_t token, FunctionRoutine r) { t[token - FIRST_FUNCTION_TOKEN] = r; };
  at(tok::LINE_NUMBER, fn_line_number);
  at(tok::PAGE, fn_page);
  at(tok::TIME, fn_time);
  at(tok::LOMEM, fn_lomem);
  at(tok::HIMEM, fn_himem);
  at(tok::ASC, fn_asc);
  at(tok::COUNT, fn_count);
  at(tok::ERL, fn_erl);
  at(tok::ERR, fn_err);
  at(tok::EVAL, fn_eval);
  at(tok::FALSE, fn_false);
  at(tok::FN, fn_fn);
  at(tok::INSTR, fn_instr);
  at(tok::LEN, fn_len);
  at(tok::NOT, fn_not);
  at(tok::PI, fn_pi_value);
  at(tok::RND, fn_rnd_value);
  at(tok::TO, fn_top);  // TO followed by P: TOP
  at(tok::TRUE, fn_true);
  at(tok::VAL, fn_val);
  at(tok::CHR_S, fn_chr);
  at(tok::LEFT_S, fn_left);
  at(tok::MID_S, fn_mid);
  at(tok::RIGHT_S, fn_right);
  at(tok::STR_S, fn_str);
  at(tok::STRING_S, fn_string);
  at(tok::OPENIN, fn_openin);
  at(tok::OPENOUT, fn_openout);
  at(tok::OPENUP, fn_openup);
  at(tok::PTR, fn_ptr);
  at(tok::BGET, fn_bget);
  at(tok::EXT, fn_ext);
  at(tok::EOF_, fn_eof);
  at(tok::GET, fn_get);
  at(tok::GET_S, fn_get_string);
  at(tok::INKEY, fn_inkey);
  at(tok::INKEY_S, fn_inkey_string);
  at(tok::POS, fn_pos);
  at(tok::VPOS, fn_vpos);
  at(tok::USR, fn_usr);
  at(tok::POINT, fn_point);
  // Not connected yet: ADVAL.
  return t;
}

}  // namespace

const std::array<FunctionRoutine, FUNCTION_COUNT> FUNCTION_TABLE = build_table();

static_assert(tok::EOF_ - FIRST_FUNCTION_TOKEN + 1 == FUNCTION_COUNT);

}  // namespace kry
