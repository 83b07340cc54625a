// The operator routines: integer and real versions of + - * / ^ DIV MOD AND
// OR EOR and the comparisons, each a plain function over two numbers, and the
// 32 numeric slots of the operator table that the evaluator dispatches through.
#pragma once
#include <cstdint>

#include "values/number.h"

namespace kry {

using NumOp = Num (*)(Num a, Num b);

// Numeric slots 0 to 31 (the string comparisons, slots 32 to 37, live in the
// evaluator). Slot = low four bits of the operator code, + 16 when a real is
// involved; the caller converts both operands with int_to_real for slot + 16.
extern const NumOp OPERATOR_SLOTS[32];

// Operator codes of the numeric operators (the slot is code & 15).
namespace opcode {
constexpr uint8_t AND = 0x80, DIV = 0x81, EOR = 0x82, MOD = 0x83, OR = 0x84, MUL = 0x2A,
                  ADD = 0x2B, SUB = 0x2D, POW = 0x5E, FDIV = 0x2F, LT = 0x38, EQ = 0x39,
                  GT = 0x3C, LE = 0x75, NE = 0x76, GE = 0x77;
}

// Applies a numeric operator with the dispatch rule: both integers, the
// integer slot; otherwise both converted to real and slot + 16.
inline Num apply_operator(unsigned code, Num a, Num b) {
  const unsigned slot = code & 15u;
  if (a.e | b.e) return OPERATOR_SLOTS[slot + 16](int_to_real(a), int_to_real(b));
  return OPERATOR_SLOTS[slot](a, b);
}

// The numeric addition and comparison that FOR and NEXT use (integer when both
// are integers and the sum fits, real otherwise).
Num num_add(Num a, Num b);
// Negative, zero or positive as a < b, a == b, a > b.
int num_compare(Num a, Num b);

// The real core, on reals (E != 0) or zero, used by conversion and functions.
Num real_add(Num a, Num b);
Num real_sub(Num a, Num b);
Num real_mul(Num a, Num b);
Num real_div(Num a, Num b);
int real_compare(Num a, Num b);

}  // namespace kry
