// Values as the evaluator produces them, and storage locations.
#pragma once
#include <cstdint>

#include "pc/memory.h"
#include "basic/numbers/number.h"

namespace kry {

// A string being computed: its first byte's data-area address and its length.
// It points into the string_accumulator or at a string variable's block.
struct StringRef {
  uint32_t addr;
  uint32_t len;  // 0 to 255 (a full word, so that the pair fills one register)
  uint8_t* bytes() const { return DATA + addr; }
};

// The result of evaluating an expression or a factor: a number, or a string.
// A number carries the string length NOT_A_STRING, which no string has, so a
// Value is 16 bytes and travels in two registers.
struct Value {
  Num num;        // when a number
  StringRef str;  // when a string

  static constexpr uint16_t NOT_A_STRING = 0xFFFF;
  static Value number(Num n) { return Value{n, StringRef{0, NOT_A_STRING}}; }
  static Value string(StringRef s) { return Value{Num{0, 0}, s}; }
  bool is_string() const { return str.len != NOT_A_STRING; }
};
static_assert(sizeof(Value) == 16);

// An integer result of a function.
inline Value int_value(int32_t v) { return Value::number(int_num(v)); }

// A storage location as the variable lookup delivers it: offset and paragraph
// (absolute address = seg x 16 + off), and its type.
struct VarRef {
  uint16_t off;
  uint16_t seg;
  uint8_t type;
  // Reached through an indirection operator, so it may point anywhere: a
  // store through it may change program text or variable records.
  bool indirect = false;
  // Rounds the location up to eight bytes: one register, built and taken
  // apart without going through memory.
  uint16_t unused = 0;
};

}  // namespace kry
