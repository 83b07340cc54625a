// The function table: state readers, the string functions, EVAL, and the
// numeric functions' argument handling.
#include "values/functions.h"

#include "core/basic_stack.h"
#include "core/errors.h"
#include "core/main_loop.h"
#include "core/tokeniser.h"
#include "core/tokens.h"
#include "core/workspace.h"
#include "os/clock.h"
#include "statements/statements.h"
#include "values/evaluator.h"
#include "values/number_conversion.h"
#include "values/variables.h"
#include "values/numeric_functions.h"

namespace kry {

namespace {

inline uint8_t* accumulator() { return DATA + ws::STRING_ACCUMULATOR; }
inline Value int_value(int32_t v) { return Value::number(int_num(v)); }
inline Value acc_string(unsigned len) {
  return Value::string(StringRef{ws::STRING_ACCUMULATOR, uint16_t(len)});
}

// Functions whose layers are not connected yet.
Value not_connected(uint16_t&) { raise_error(err::SYNTAX); }

Value fn_line_number(uint16_t& p) {
  uint8_t b[3] = {DATA[p], DATA[uint16_t(p + 1)], DATA[uint16_t(p + 2)]};
  p = uint16_t(p + 3);
  return int_value(decode_line_number(b));
}

Value fn_page(uint16_t&) { return int_value(ld16(ws::PAGE)); }
Value fn_lomem(uint16_t&) { return int_value(ld16(ws::LOMEM)); }
Value fn_himem(uint16_t&) { return int_value(int32_t(himem_value())); }
Value fn_top(uint16_t& p) {
  if (DATA[p] != 'P') raise_error(err::SYNTAX);
  ++p;
  return int_value(ld16(ws::TOP));
}
Value fn_time(uint16_t& p) {
  if (DATA[p] == '$') raise_error(err::SYNTAX);  // TIME$: the clock layer's date text
  return int_value(int32_t(time_read()));
}
Value fn_count(uint16_t&) { return int_value(DATA[ws::COUNT]); }
Value fn_erl(uint16_t&) { return int_value(ld16(ws::ERL)); }
Value fn_err(uint16_t&) { return int_value(DATA[ws::ERR]); }
Value fn_true(uint16_t&) { return Value::number(TRUE_NUM); }
Value fn_false(uint16_t&) { return Value::number(FALSE_NUM); }
Value fn_not(uint16_t& p) { return int_value(~eval_integer_factor(p)); }
Value fn_fn(uint16_t& p) { return call_fn(p); }

// Numeric functions of one numeric factor.
template <Num (*F)(Num)>
Value numeric(uint16_t& p) {
  return Value::number(F(eval_number_factor(p)));
}
Value fn_pi_value(uint16_t&) { return Value::number(fn_pi()); }
Value fn_rnd_value(uint16_t& p) {
  if (DATA[p] != '(') return Value::number(fn_rnd());
  ++p;
  int32_t n = eval_integer(p);
  check_bracket(p);
  return Value::number(fn_rnd_arg(n));
}

Value fn_asc(uint16_t& p) {
  StringRef s = eval_string_factor(p);
  return int_value(s.len == 0 ? -1 : s.bytes()[0]);
}
Value fn_len(uint16_t& p) { return int_value(eval_string_factor(p).len); }
Value fn_chr(uint16_t& p) {
  accumulator()[0] = uint8_t(eval_integer_factor(p));
  return acc_string(1);
}

Value fn_str(uint16_t& p) {
  p = skip_spaces(p);
  if (DATA[p] == '~') {
    ++p;
    return acc_string(format_hex(eval_number_factor(p), accumulator()));
  }
  Num n = eval_number_factor(p);
  uint32_t word = ld32(ws::AT_PERCENT);
  if ((word >> 24) == 0) word = 0x00000900;
  return acc_string(format_number(n, word, accumulator()));
}

Value fn_val(uint16_t&p) {
  string_to_accumulator(eval_string_factor(p));
  uint16_t q = skip_spaces(ws::STRING_ACCUMULATOR);
  bool minus = DATA[q] == '-';
  if (minus || DATA[q] == '+') ++q;
  uint8_t c = DATA[q];
  if (!((c >= '0' && c <= '9') || c == '.')) return int_value(0);
  size_t used = 0;
  Num n = read_number(DATA + q, used);
  return Value::number(minus ? negate(n) : n);
}

// The string argument of LEFT$( RIGHT$( MID$(, saved while the count is
// evaluated, then restored to the accumulator.
struct StringAndCount {
  StringRef s;
  unsigned k;  // the count's low byte
};
StringAndCount string_then_count(uint16_t& p) {
  StringRef s = eval_string(p);
  check_comma(p);
  push_string(s, 0);
  int32_t n = eval_integer(p);
  s = pop_string_to_accumulator();
  return StringAndCount{s, unsigned(n) & 0xFF};
}

Value fn_left(uint16_t& p) {
  StringAndCount a = string_then_count(p);
  check_bracket(p);
  return acc_string(a.k < a.s.len ? a.k : a.s.len);
}

Value fn_right(uint16_t& p) {
  StringAndCount a = string_then_count(p);
  check_bracket(p);
  unsigned len = a.s.len;
  if (a.k >= len) return acc_string(len);
  std::memmove(accumulator(), accumulator() + (len - a.k), a.k);
  return acc_string(a.k);
}

Value fn_mid(uint16_t& p) {
  StringAndCount a = string_then_count(p);
  unsigned len = a.s.len;
  if (a.k > len) {
    len = 0;
  } else if (a.k > 1) {
    len -= a.k - 1;
    std::memmove(accumulator(), accumulator() + (a.k - 1), len);
  }
  p = skip_spaces(p);
  if (DATA[p] == ',') {
    ++p;
    push_string(StringRef{ws::STRING_ACCUMULATOR, uint16_t(len)}, 0);
    unsigned n = unsigned(eval_integer(p)) & 0xFF;
    pop_string_to_accumulator();
    if (n < len) len = n;
  }
  check_bracket(p);
  return acc_string(len);
}

Value fn_instr(uint16_t& p) {
  StringRef a = eval_string(p);
  check_comma(p);
  push_string(a, 0);
  StringRef b = eval_string(p);
  unsigned start = 0;
  p = skip_spaces(p);
  if (DATA[p] == ',') {
    ++p;
    push_string(b, 0);
    unsigned n = unsigned(eval_integer(p)) & 0xFFFF;
    b = pop_string_to_accumulator();
    start = n == 0 ? 0 : n - 1;
  }
  check_bracket(p);
  const unsigned la = pending_string_length(), lb = b.len;
  const uint8_t* ta = pending_string_bytes();
  const uint8_t* tb = b.bytes();
  int32_t found = 0;
  if (start < la && lb != 0 && lb <= la) {
    // Candidates are the places of the first byte, found a block at a time.
    const unsigned last = la - lb;
    for (unsigned i = start; i <= last; ++i) {
      const void* hit = std::memchr(ta + i, tb[0], last - i + 1);
      if (!hit) break;
      i = unsigned(static_cast<const uint8_t*>(hit) - ta);
      if (std::memcmp(ta + i + 1, tb + 1, lb - 1) == 0) {
        found = int32_t(i + 1);
        break;
      }
    }
  }
  drop_string();
  return int_value(found);
}

Value fn_string(uint16_t& p) {
  int32_t n = eval_integer(p);
  check_comma(p);
  StringRef s = eval_string(p);
  check_bracket(p);
  uint8_t* acc = accumulator();
  std::memmove(acc, s.bytes(), s.len);
  unsigned k = unsigned(n) & 0xFF, len = s.len;
  if (k == 0) return acc_string(0);
  if (k == 1 || len == 0) return acc_string(len);
  unsigned total = k * len;
  for (unsigned i = len; i < total; ++i) {
    if (i >= 255) raise_error(err::STRING_TOO_LONG);
    acc[i] = acc[i - len];
  }
  return acc_string(total);
}

// EVAL: the string is tokenised into the EVAL buffer, whose previous
// contents wait on the stack, so that EVAL nests and the INPUT line survives.
constexpr unsigned EVAL_SAVE = 255;
Value fn_eval(uint16_t& p) {
  string_to_accumulator(eval_string_factor(p));
  check_room();
  uint8_t* saved = stack_push(EVAL_SAVE);
  std::memcpy(saved, DATA + ws::LINE_BUFFER, EVAL_SAVE);
  check_room();
  const uint8_t* src = DATA + ws::STRING_ACCUMULATOR;
  size_t n = tokenise(src, DATA + ws::LINE_BUFFER, false);
  DATA[ws::LINE_BUFFER + n] = CR;
  // A program placed over the buffer (PAGE moved below it) has just been
  // written over: what lookups remember of its text is gone.
  if (ws::LINE_BUFFER + 0x100 > ld16(ws::PAGE) && ws::LINE_BUFFER < ld16(ws::TOP))
    invalidate_lookups();
  uint16_t q = ws::LINE_BUFFER;
  Value v = eval_expr(q);
  std::memcpy(DATA + ws::LINE_BUFFER, stack_ptr(), EVAL_SAVE);
  stack_drop(EVAL_SAVE);
  return v;
}

}  // namespace

const FunctionRoutine FUNCTION_TABLE[FUNCTION_COUNT] = {
    fn_line_number,     // &8D line number
    not_connected,      // &8E OPENIN
    not_connected,      // &8F PTR
    fn_page,            // &90 PAGE
    fn_time,            // &91 TIME
    fn_lomem,           // &92 LOMEM
    fn_himem,           // &93 HIMEM
    numeric<fn_abs>,    // &94 ABS
    numeric<fn_acs>,    // &95 ACS
    not_connected,      // &96 ADVAL
    fn_asc,             // &97 ASC
    numeric<fn_asn>,    // &98 ASN
    numeric<fn_atn>,    // &99 ATN
    not_connected,      // &9A BGET
    numeric<fn_cos>,    // &9B COS
    fn_count,           // &9C COUNT
    numeric<fn_deg>,    // &9D DEG
    fn_erl,             // &9E ERL
    fn_err,             // &9F ERR
    fn_eval,            // &A0 EVAL
    numeric<fn_exp>,    // &A1 EXP
    not_connected,      // &A2 EXT
    fn_false,           // &A3 FALSE
    fn_fn,              // &A4 FN
    not_connected,      // &A5 GET
    not_connected,      // &A6 INKEY
    fn_instr,           // &A7 INSTR(
    numeric<fn_int>,    // &A8 INT
    fn_len,             // &A9 LEN
    numeric<fn_ln>,     // &AA LN
    numeric<fn_log>,    // &AB LOG
    fn_not,             // &AC NOT
    not_connected,      // &AD OPENUP
    not_connected,      // &AE OPENOUT
    fn_pi_value,        // &AF PI
    not_connected,      // &B0 POINT(
    not_connected,      // &B1 POS
    numeric<fn_rad>,    // &B2 RAD
    fn_rnd_value,       // &B3 RND
    numeric<fn_sgn>,    // &B4 SGN
    numeric<fn_sin>,    // &B5 SIN
    numeric<fn_sqr>,    // &B6 SQR
    numeric<fn_tan>,    // &B7 TAN
    fn_top,             // &B8 TO(P)
    fn_true,            // &B9 TRUE
    not_connected,      // &BA USR
    fn_val,             // &BB VAL
    not_connected,      // &BC VPOS
    fn_chr,             // &BD CHR$
    not_connected,      // &BE GET$
    not_connected,      // &BF INKEY$
    fn_left,            // &C0 LEFT$(
    fn_mid,             // &C1 MID$(
    fn_right,           // &C2 RIGHT$(
    fn_str,             // &C3 STR$
    fn_string,          // &C4 STRING$(
    not_connected,      // &C5 EOF
};

static_assert(tok::EOF_ - FIRST_FUNCTION_TOKEN + 1 == FUNCTION_COUNT);

}  // namespace kry
