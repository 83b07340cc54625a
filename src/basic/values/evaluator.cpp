// The evaluator's actions on the grammar: numbers through the operator
// table, strings concatenated and compared in the string_accumulator, the
// left operand waiting on the BASIC stack.
#include "basic/values/evaluator.h"

#include <cstring>

#include "basic/numbers/number_conversion.h"
#include "basic/numbers/real_arith.h"
#include "basic/program/char_class.h"
#include "basic/program/text_scan.h"
#include "basic/remember/expressions.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/main_loop.h"
#include "basic/runtime/workspace.h"
#include "basic/values/function_table.h"
#include "basic/values/grammar.h"
#include "basic/values/pending_operands.h"
#include "basic/variables/variables.h"

namespace kry {

namespace {

inline uint8_t* accumulator() { return DATA + ws::STRING_ACCUMULATOR; }

int compare_strings(const uint8_t* a, unsigned la, const uint8_t* b, unsigned lb) {
  const unsigned n = la < lb ? la : lb;
  if (const int c = std::memcmp(a, b, n); c != 0) return c < 0 ? -1 : 1;
  return la < lb ? -1 : la > lb ? 1 : 0;
}

// The string comparison slots 32 to 37 of the operator table, over the
// result of compare_strings; a relational's slot is its code's low four
// bits + 23.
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
inline unsigned string_slot(unsigned relational_code) { return (relational_code & 15) + 23; }

[[noreturn]] void type_mismatch() { raise_error(err::TYPE_MISMATCH); }

struct Evaluation {
  using Operand = Value;
  static constexpr bool failed(const Value&) { return false; }

  static void factor_start() { check_room(); }

  static Value function(uint8_t c, uint16_t& p) {
    if (c >= FIRST_FUNCTION_TOKEN + FUNCTION_COUNT) raise_error(err::SYNTAX);
    return FUNCTION_TABLE[c - FIRST_FUNCTION_TOKEN](p);
  }

  static Value hex(uint16_t& p) {
    uint32_t v;
    if (!read_hex_number(p, v)) raise_error(err::BAD_HEX);
    return Value::number(Num{v, 0});
  }

  static Value negate(const Value& v) {
    if (v.is_string()) type_mismatch();
    return Value::number(kry::negate(v.num));
  }
  static Value plus(const Value& v) {
    if (v.is_string()) type_mismatch();
    return v;
  }
  static Value bracketed(const Value& v, uint16_t& p) {
    if (DATA[p] != ')') raise_error(err::MISSING_BRACKET);
    ++p;
    return v;
  }

  // p after the opening quote; doubled quotes stand for one.
  static Value string_literal(uint16_t& p) {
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
    return Value::string(StringRef{ws::STRING_ACCUMULATOR, n});
  }

  static Value number(uint16_t& p) {
    const uint8_t c = DATA[p];
    if (c != '.') {
      // Up to nine digits with no point or exponent after them: an integer,
      // exactly as read_number would give it.
      uint32_t v = uint32_t(c - '0');
      uint16_t q = uint16_t(p + 1);
      while (is_digit(DATA[q]) && q - p < 9) v = v * 10 + uint32_t(DATA[q++] - '0');
      const uint8_t after = DATA[q];
      if (!is_digit(after) && after != '.' && after != 'E') {
        p = q;
        return Value::number(Num{v, 0});
      }
    }
    size_t used = 0;
    Num n = read_number(DATA + p, used);
    p = uint16_t(p + used);
    return Value::number(n);
  }

  static Value variable(uint16_t& p) {
    VarLookup l = get_var_ref(p);
    if (l.result == Lookup::Found) return load_value(l.ref);
    if (l.result == Lookup::NotAName) raise_error(err::SYNTAX);
    if (DATA[ws::OPTION_BYTE] & OPT_REPORT_UNDEFINED) raise_error(err::NO_SUCH_VARIABLE);
    // The assembler's first pass: an undefined name stands for P%.
    ++p;
    while (is_name_char(DATA[p])) ++p;
    if (DATA[p] == '$' || DATA[p] == '%') ++p;
    return Value::number(int_num(int32_t(ld32(ws::STATIC_INTS + 4 * ('P' - 'A')))));
  }

  [[noreturn]] static Value bad_relational() { raise_error(err::SYNTAX); }

  // A string stops every level but "+" and the relationals.
  static bool takes_operator(const Value& x, uint8_t c) { return !x.is_string() || c == '+'; }

  struct Waiting {
    unsigned op;  // the operator code the left operand waits with
    bool string;
  };
  static Waiting wait(const Value& x, unsigned code, unsigned level) {
    const bool relational = level == RELATIONAL_LEVEL;
    if (x.is_string()) {
      const unsigned op = relational ? string_slot(code) : '+';
      push_string(x.str, uint8_t(op));
      return Waiting{op, true};
    }
    const unsigned op = relational ? numeric_relational(code) : code;
    push_number(x.num, op);
    return Waiting{op, false};
  }

  static Value combine(const Waiting& w, const Value& y) {
    if (y.is_string() != w.string) type_mismatch();
    if (!w.string) {
      const Num l = pop_number();
      return Value::number(apply_operator(w.op, l, y.num));
    }
    if (w.op != '+') {
      const int cmp = compare_strings(pending_string_bytes(), pending_string_length(),
                                      y.str.bytes(), y.str.len);
      drop_string();
      return Value::number(STRING_SLOTS[w.op - FIRST_STRING_SLOT](cmp) ? TRUE_NUM : FALSE_NUM);
    }
    // Concatenation in the accumulator: the right string is placed after
    // the left one's length, then the waiting left string in front of it.
    const unsigned l = pending_string_length(), r = y.str.len;
    if (l + r > 255) raise_error(err::STRING_TOO_LONG);
    std::memmove(accumulator() + l, y.str.bytes(), r);
    pop_string_to_accumulator();
    return Value::string(StringRef{ws::STRING_ACCUMULATOR, l + r});
  }
};

using Evaluator = Grammar<Evaluation>;

inline Value eval_levels(uint16_t& p) {
  Evaluation a;
  return Evaluator::levels(a, p, 1);
}

}  // namespace

void push_string(StringRef s, uint8_t op) {
  check_room();
  // The stack and a string both lie inside the data area.
  const Block t = block_at(stack_push(s.len + 2));
  std::memmove(t.at + 2, s.bytes(), s.len);
  t.set8(0, uint8_t(s.len));
  t.set8(1, op);
  check_room();
}

StringRef pop_string_to_accumulator() {
  const unsigned len = pending_string_length();
  std::memmove(accumulator(), pending_string_bytes(), len);
  stack_drop(len + 2);
  return StringRef{ws::STRING_ACCUMULATOR, len};
}

void drop_string() { stack_drop(uint32_t(pending_string_length()) + 2); }

Value eval_expr(uint16_t& p) {
  if (const RememberedExpression* c = remembered_expression_at(p))
    return Value::number(run_remembered(*c, p));
  return eval_levels(p);
}

Num eval_number(uint16_t& p) {
  if (const RememberedExpression* c = remembered_expression_at(p)) return run_remembered(*c, p);
  Value v = eval_levels(p);
  if (v.is_string()) type_mismatch();
  return v.num;
}

int32_t eval_integer(uint16_t& p) { return real_to_int(eval_number(p)); }

StringRef eval_string(uint16_t& p) {
  Value v = eval_levels(p);
  if (!v.is_string()) type_mismatch();
  return v.str;
}

Value eval_factor(uint16_t& p) {
  Evaluation a;
  return Evaluator::factor(a, p);
}

Num eval_number_factor(uint16_t& p) {
  Value v = eval_factor(p);
  if (v.is_string()) type_mismatch();
  return v.num;
}

int32_t eval_integer_factor(uint16_t& p) { return real_to_int(eval_number_factor(p)); }

StringRef eval_string_factor(uint16_t& p) {
  Value v = eval_factor(p);
  if (!v.is_string()) type_mismatch();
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
