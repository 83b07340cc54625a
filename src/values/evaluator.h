// The expression evaluator over tokenised text in place. Every routine leaves
// p on the first character it did not use.
#pragma once
#include <cstdint>

#include "core/basic_stack.h"
#include "values/value.h"

namespace kry {

Value eval_expr(uint16_t& p);
Num eval_number(uint16_t& p);      // "Type mismatch" for a string
int32_t eval_integer(uint16_t& p); // eval_number, then real_to_int
StringRef eval_string(uint16_t& p);// "Type mismatch" for a number
Value eval_factor(uint16_t& p);
int32_t eval_integer_factor(uint16_t& p);
Num eval_number_factor(uint16_t& p);      // one factor, "Type mismatch" for a string
StringRef eval_string_factor(uint16_t& p);// one factor, "Type mismatch" for a number

// Skip spaces, require "," ("Missing ,") or ")" ("Missing )").
void check_comma(uint16_t& p);
void check_bracket(uint16_t& p);
// Skip spaces, require "#" ("Missing #"), then an integer factor.
int32_t eval_channel(uint16_t& p);

// Copies a string to the start of the string_accumulator and stores a CR
// after it (the form in which strings are handed on as terminated text).
void string_to_accumulator(StringRef s);

// A pending string on the BASIC stack: its bytes, then one word holding the
// length (low byte) and an operator code (high byte) on top. check_room runs
// before and after the push.
void push_string(StringRef s, uint8_t op);
// Length and operator code of the string on top of the stack; its bytes.
inline uint8_t pending_string_length() { return stack_ptr()[0]; }
inline const uint8_t* pending_string_bytes() { return stack_ptr() + 2; }
// Copies the pending string to the start of the accumulator and drops it.
StringRef pop_string_to_accumulator();
// Drops the pending string.
void drop_string();

// A number negated: an integer in two's complement (no overflow check), a
// real by its sign bit.
inline Num negate(Num n) {
  if (n.e == 0) return Num{0u - n.w, 0};
  return Num{n.w ^ 0x80000000u, n.e};
}

}  // namespace kry

