// The six priority levels, factors, string concatenation and comparison.
// Pending left operands wait on the BASIC stack while the right operand is
// evaluated; string results are built in the string_accumulator.
#include "values/evaluator.h"

#include <array>
#include <cstring>

#include "core/errors.h"
#include "core/main_loop.h"
#include "core/tokeniser.h"
#include "core/workspace.h"
#include "values/functions.h"
#include "values/number_conversion.h"
#include "values/compiled_expressions.h"
#include "values/operator_levels.h"
#include "values/real_arith.h"
#include "values/variables.h"

namespace kry {

namespace {

inline uint8_t* accumulator() { return DATA + ws::STRING_ACCUMULATOR; }

int compare_strings(const uint8_t* a, unsigned la, const uint8_t* b, unsigned lb) {
  unsigned n = la < lb ? la : lb;
  for (unsigned i = 0; i < n; ++i)
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  return la < lb ? -1 : la > lb ? 1 : 0;
}

// The string comparison slots 32 to 37 of the operator table, over the
// result of compare_strings.
using StringRelation = bool (*)(int cmp);
constexpr unsigned FIRST_STRING_SLOT = 32;
constexpr StringRelation STRING_SLOTS[6] = {
    [](int c) { return c <= 0; },  // 32 <=
    [](int c) { return c != 0; },  // 33 <>
    [](int c) { return c >= 0; },  // 34 >=
    [](int c) { return c < 0; },   // 35 <
    [](int c) { return c == 0; },  // 36 =
    [](int c) { return c > 0; },   // 37 >
};


Value eval_levels_from(Value a, uint16_t& p, unsigned min_level);

// An expression that is one factor (a subscript, an argument, a condition)
// needs no trip through the levels.
inline Value eval_levels(uint16_t& p, unsigned min_level) {
  Value a = eval_factor(p);
  p = skip_spaces(p);
  if (OPERATOR_LEVEL[DATA[p]] < min_level) return a;
  return eval_levels_from(a, p, min_level);
}

// The six levels as one loop: evaluates operands and every operator of level
// min_level or above. Each level is left-associative, so after an operator of
// level L only operators of level L or below may follow at this depth; level
// 3 takes one relational at most. The right operand of a level-L operator
// comes from level L + 1 (a factor for "^"), and the left one waits on the
// BASIC stack meanwhile. A string stops every level but "+" and the
// relationals.
Value eval_levels_from(Value a, uint16_t& p, unsigned min_level) {
  unsigned max_level = POWER_LEVEL;
  for (;;) {
    p = skip_spaces(p);
    const uint8_t c = DATA[p];
    const unsigned level = OPERATOR_LEVEL[c];
    if (level < min_level || level > max_level) return a;
    if (level == RELATIONAL_LEVEL) {
      const Relational r = read_relational(p);
      if (r.doubled) raise_error(err::SYNTAX);
      const unsigned code = r.code;
      if (a.is_string()) {
        const unsigned slot = (code & 15) + 23;
        push_string(a.str, uint8_t(slot));
        Value b = eval_levels(p, ADDITION_LEVEL);
        if (!b.is_string()) raise_error(err::TYPE_MISMATCH);
        int cmp = compare_strings(pending_string_bytes(), pending_string_length(), b.str.bytes(),
                                  b.str.len);
        drop_string();
        a = Value::number(STRING_SLOTS[slot - FIRST_STRING_SLOT](cmp) ? TRUE_NUM : FALSE_NUM);
      } else {
        const uint8_t op = numeric_relational(code);
        push_number(a.num, op);
        Value b = eval_levels(p, ADDITION_LEVEL);
        if (b.is_string()) raise_error(err::TYPE_MISMATCH);
        Num l = pop_number();
        a = Value::number(apply_operator(op, l, b.num));
      }
      max_level = RELATIONAL_LEVEL - 1;
      continue;
    }
    if (a.is_string()) {
      if (c != '+') return a;
      // Concatenation in the accumulator: the right string is placed after
      // the left one's length, then the waiting left string in front of it.
      ++p;
      push_string(a.str, '+');
      Value b = eval_levels(p, ADDITION_LEVEL + 1);
      if (!b.is_string()) raise_error(err::TYPE_MISMATCH);
      unsigned l = pending_string_length(), r = b.str.len;
      if (l + r > 255) raise_error(err::STRING_TOO_LONG);
      std::memmove(accumulator() + l, b.str.bytes(), r);
      pop_string_to_accumulator();
      a = Value::string(StringRef{ws::STRING_ACCUMULATOR, uint16_t(l + r)});
      max_level = ADDITION_LEVEL;
      continue;
    }
    ++p;
    push_number(a.num, c);
    Value b = eval_factor(p);
    // The right operand is one factor unless an operator that binds tighter
    // follows it.
    if (level != POWER_LEVEL && OPERATOR_LEVEL[DATA[skip_spaces(p)]] > level)
      b = eval_levels_from(b, p, level + 1);
    if (b.is_string()) raise_error(err::TYPE_MISMATCH);
    Num l = pop_number();
    a = Value::number(apply_operator(c, l, b.num));
    max_level = level;
  }
}

inline int hex_digit(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Value hex_constant(uint16_t& p) {
  int d = hex_digit(DATA[p]);
  if (d < 0) raise_error(err::BAD_HEX);
  uint32_t v = 0;
  do {
    v = (v << 4) | uint32_t(d);
    d = hex_digit(DATA[++p]);
  } while (d >= 0);
  return Value::number(Num{v, 0});
}

// p after the opening quote; doubled quotes stand for one.
Value string_literal(uint16_t& p) {
  uint8_t* acc = accumulator();
  unsigned n = 0;
  for (;;) {
    uint8_t c = DATA[p];
    if (c == CR) raise_error(err::MISSING_QUOTE);
    ++p;
    if (c == '"') {
      if (DATA[p] != '"') break;
      ++p;
    }
    // A literal cannot pass 251 bytes in a program line; only text that a
    // program wrote over could, and it is refused rather than overrun.
    if (n == 255) raise_error(err::STRING_TOO_LONG);
    acc[n++] = c;
  }
  return Value::string(StringRef{ws::STRING_ACCUMULATOR, uint16_t(n)});
}

Value variable_factor(uint16_t& p) {
  VarLookup l = get_var_ref(p);
  if (l.result == Lookup::Found) return load_value(l.ref);
  if (l.result == Lookup::NotAName) raise_error(err::SYNTAX);
  if (DATA[ws::OPTION_BYTE] & OPT_REPORT_UNDEFINED) raise_error(err::NO_SUCH_VARIABLE);
  // The assembler's first pass: an undefined name stands for P%.
  ++p;
  while (is_name_char(DATA[p])) ++p;
  if (DATA[p] == '$' || DATA[p] == '%') ++p;
  return Value::number(int_num(int32_t(ld32(4 * ('P' - 64)))));
}

}  // namespace

void push_string(StringRef s, uint8_t op) {
  check_room();
  uint8_t* t = stack_push(uint32_t(s.len) + 2);
  std::memmove(t + 2, s.bytes(), s.len);
  t[0] = uint8_t(s.len);
  t[1] = op;
  check_room();
}

StringRef pop_string_to_accumulator() {
  const uint8_t* t = stack_ptr();
  unsigned len = t[0];
  std::memmove(accumulator(), t + 2, len);
  stack_drop(len + 2);
  return StringRef{ws::STRING_ACCUMULATOR, uint16_t(len)};
}

void drop_string() { stack_drop(uint32_t(pending_string_length()) + 2); }

Value eval_expr(uint16_t& p) {
  if (const CompiledExpression* c = compiled_expression_at(p)) return Value::number(run_compiled(*c, p));
  return eval_levels(p, 1);
}

Num eval_number(uint16_t& p) {
  if (const CompiledExpression* c = compiled_expression_at(p)) return run_compiled(*c, p);
  Value v = eval_levels(p, 1);
  if (v.is_string()) raise_error(err::TYPE_MISMATCH);
  return v.num;
}

int32_t eval_integer(uint16_t& p) { return real_to_int(eval_number(p)); }

StringRef eval_string(uint16_t& p) {
  Value v = eval_levels(p, 1);
  if (!v.is_string()) raise_error(err::TYPE_MISMATCH);
  return v.str;
}

Value eval_factor(uint16_t& p) {
  check_room();
  p = skip_spaces(p);
  uint8_t c = DATA[p];
  if (c >= FIRST_FUNCTION_TOKEN) {
    ++p;
    if (c >= FIRST_FUNCTION_TOKEN + FUNCTION_COUNT) raise_error(err::SYNTAX);
    return FUNCTION_TABLE[c - FIRST_FUNCTION_TOKEN](p);
  }
  switch (c) {
    case '&': ++p; return hex_constant(p);
    case '-': ++p; return Value::number(negate(eval_number_factor(p)));
    case '+': ++p; return Value::number(eval_number_factor(p));
    case '(': {
      ++p;
      Value v = eval_levels(p, 1);
      check_bracket(p);
      return v;
    }
    case '"': ++p; return string_literal(p);
    default: break;
  }
  if (c >= '0' && c <= '9') {
    // Up to nine digits with no point or exponent after them: an integer,
    // exactly as read_number would give it.
    uint32_t v = uint32_t(c - '0');
    uint16_t q = uint16_t(p + 1);
    while (DATA[q] >= '0' && DATA[q] <= '9' && q - p < 9) v = v * 10 + uint32_t(DATA[q++] - '0');
    uint8_t after = DATA[q];
    if (!(after >= '0' && after <= '9') && after != '.' && after != 'E') {
      p = q;
      return Value::number(Num{v, 0});
    }
  }
  if ((c >= '0' && c <= '9') || c == '.') {
    size_t used = 0;
    Num n = read_number(DATA + p, used);
    p = uint16_t(p + used);
    return Value::number(n);
  }
  return variable_factor(p);
}

Num eval_number_factor(uint16_t& p) {
  Value v = eval_factor(p);
  if (v.is_string()) raise_error(err::TYPE_MISMATCH);
  return v.num;
}

int32_t eval_integer_factor(uint16_t& p) { return real_to_int(eval_number_factor(p)); }

StringRef eval_string_factor(uint16_t& p) {
  Value v = eval_factor(p);
  if (!v.is_string()) raise_error(err::TYPE_MISMATCH);
  return v.str;
}

void check_comma(uint16_t& p) {
  p = skip_spaces(p);
  if (DATA[p] != ',') raise_error(err::MISSING_COMMA);
  ++p;
}

void check_bracket(uint16_t& p) {
  p = skip_spaces(p);
  if (DATA[p] != ')') raise_error(err::MISSING_BRACKET);
  ++p;
}

int32_t eval_channel(uint16_t& p) {
  p = skip_spaces(p);
  if (DATA[p] != '#') raise_error(err::MISSING_HASH);
  ++p;
  return eval_integer_factor(p);
}

void string_to_accumulator(StringRef s) {
  std::memmove(accumulator(), s.bytes(), s.len);
  accumulator()[s.len] = CR;
}

}  // namespace kry
