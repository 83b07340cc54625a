// The operator routines: integer and real versions of + - * / ^ DIV MOD AND
// OR EOR and the comparisons, each a plain function over two numbers, and the
// 32 numeric slots of the operator table that the evaluator dispatches through.
#pragma once
#include <cstdint>

#include "basic/numbers/number.h"
#include "basic/numbers/real_core.h"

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

// apply_operator for an operator fixed where it is written: the integer
// cases that cannot overflow and the comparisons inline, the real core called
// directly; everything else through the table as apply_operator does.
// The real core, on reals (E != 0) or zero, used by conversion and functions
// (addition, subtraction and multiplication inline).
Num real_div(Num a, Num b);
int real_compare(Num a, Num b);

// (Always inlined: it is what the steps of known operators are made of, and
// a compiler left to itself stops inlining it into the step runner once that
// grows.)
template <unsigned CODE>
KRY_ALWAYS_INLINE inline Num apply_known(Num a, Num b) {
  constexpr unsigned slot = CODE & 15u;
  const int32_t x = int32_t(a.w), y = int32_t(b.w);
  auto truth = [](bool t) { return t ? Num{0xFFFFFFFFu, 0} : Num{0, 0}; };
  if ((a.e | b.e) == 0) {
    int32_t r;
    if constexpr (CODE == opcode::ADD) {
      if (!__builtin_add_overflow(x, y, &r)) return Num{uint32_t(r), 0};
    } else if constexpr (CODE == opcode::SUB) {
      if (!__builtin_sub_overflow(x, y, &r)) return Num{uint32_t(r), 0};
    } else if constexpr (CODE == opcode::LT) {
      return truth(x < y);
    } else if constexpr (CODE == opcode::GT) {
      return truth(x > y);
    } else if constexpr (CODE == opcode::LE) {
      return truth(x <= y);
    } else if constexpr (CODE == opcode::GE) {
      return truth(x >= y);
    } else if constexpr (CODE == opcode::EQ) {
      return truth(a.w == b.w);
    } else if constexpr (CODE == opcode::NE) {
      return truth(a.w != b.w);
    }
    return OPERATOR_SLOTS[slot](a, b);
  }
  a = int_to_real(a);
  b = int_to_real(b);
  if constexpr (CODE == opcode::ADD) return real_add(a, b);
  if constexpr (CODE == opcode::SUB) return real_sub(a, b);
  if constexpr (CODE == opcode::MUL) return real_mul(a, b);
  if constexpr (CODE == opcode::FDIV) return real_div(a, b);
  if constexpr (CODE == opcode::LT) return truth(real_compare(a, b) < 0);
  if constexpr (CODE == opcode::GT) return truth(real_compare(a, b) > 0);
  if constexpr (CODE == opcode::LE) return truth(real_compare(a, b) <= 0);
  if constexpr (CODE == opcode::GE) return truth(real_compare(a, b) >= 0);
  if constexpr (CODE == opcode::EQ) return truth(real_compare(a, b) == 0);
  if constexpr (CODE == opcode::NE) return truth(real_compare(a, b) != 0);
  return OPERATOR_SLOTS[slot + 16](a, b);
}

// The numeric addition and comparison that FOR and NEXT use (integer when both
// are integers and the sum fits, real otherwise).
Num num_add(Num a, Num b);
// Negative, zero or positive as a < b, a == b, a > b.
int num_compare(Num a, Num b);

}  // namespace kry
