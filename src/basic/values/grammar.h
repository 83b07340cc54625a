// The grammar of expressions, written once. The evaluator computes a value
// as it walks it; the decoder of remembered expressions records steps as it
// walks it. Both walk this one grammar, so they cannot disagree about where
// an expression ends or how it groups.
//
// Six levels, lowest first: OR EOR; AND; the relationals; + -; * / MOD DIV;
// ^. Each level is left-associative, so after an operator of level L only
// operators of level L or below may follow at that depth; level 3 takes one
// relational at most. The right operand of a level-L operator is a level
// L + 1 expression (a factor for "^"); the left one waits meanwhile.
//
// An Actions class A says what happens at each point of the walk:
//   using Operand;                      what a walk of a part gives
//   bool failed(const Operand&)         the decoder gives up on a part
//   void factor_start()                 before every factor
//   Operand function(token, p)          a function token; p after it
//   Operand hex(p)                      "&" read; p at the digits
//   Operand negate(Operand), plus(Operand)  the unary operators
//   Operand bracketed(Operand, p)       "(" expression; p at what follows
//   Operand string_literal(p)           p after the opening quote
//   Operand number(p)                   p at a digit or "."
//   Operand variable(p)                 anything else
//   Operand bad_relational()            "==", "<<" or ">>"
//   bool takes_operator(x, c)           whether x goes on at operator byte c
//   Waiting wait(x, code, level)        the left operand waits
//   Operand combine(Waiting, y)         and is combined with the right one
#pragma once
#include <cstdint>

#include "basic/numbers/real_core.h"
#include "basic/values/operator_levels.h"
#include "pc/memory.h"

namespace kry {

constexpr uint8_t FIRST_FUNCTION_TOKEN = 0x8D;

template <class A>
struct Grammar {
  using Operand = typename A::Operand;

  // An expression of level min_level and above at p.
  KRY_ALWAYS_INLINE static Operand levels(A& a, uint16_t& p, unsigned min_level) {
    Operand x = factor(a, p);
    if (a.failed(x)) return x;
    p = skip_spaces(p);
    // A factor alone (a subscript, an argument) needs no trip through the levels.
    if (OPERATOR_LEVEL[DATA[p]] < min_level) return x;
    return levels_after(a, x, p, min_level);
  }

  // The operators of level min_level and above that follow the operand x.
  static Operand levels_after(A& a, Operand x, uint16_t& p, unsigned min_level) {
    unsigned max_level = POWER_LEVEL;
    for (;;) {
      p = skip_spaces(p);
      const uint8_t c = DATA[p];
      const unsigned level = OPERATOR_LEVEL[c];
      if (level < min_level || level > max_level) return x;
      unsigned code = c;
      if (level == RELATIONAL_LEVEL) {
        const Relational r = read_relational(p);
        if (r.doubled) return a.bad_relational();
        code = r.code;
      } else {
        if (!a.takes_operator(x, c)) return x;
        ++p;
      }
      const auto waiting = a.wait(x, code, level);
      Operand y = level == POWER_LEVEL ? factor(a, p) : levels(a, p, level + 1);
      if (a.failed(y)) return y;
      x = a.combine(waiting, y);
      if (a.failed(x)) return x;
      max_level = level == RELATIONAL_LEVEL ? RELATIONAL_LEVEL - 1 : level;
    }
  }

  static Operand factor(A& a, uint16_t& p) {
    a.factor_start();
    p = skip_spaces(p);
    const uint8_t c = DATA[p];
    if (c >= FIRST_FUNCTION_TOKEN) {
      ++p;
      return a.function(c, p);
    }
    switch (c) {
      case '&': ++p; return a.hex(p);
      case '-': ++p; return a.negate(factor(a, p));
      case '+': ++p; return a.plus(factor(a, p));
      case '(': {
        ++p;
        Operand v = levels(a, p, 1);
        if (a.failed(v)) return v;
        p = skip_spaces(p);
        return a.bracketed(v, p);
      }
      case '"': ++p; return a.string_literal(p);
      default: break;
    }
    if ((c >= '0' && c <= '9') || c == '.') return a.number(p);
    return a.variable(p);
  }
};

}  // namespace kry
