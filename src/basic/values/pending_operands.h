// The left operand of a binary operator waits on the BASIC stack while the
// right one is evaluated. A number waits as six bytes: W (four bytes, low
// first), E, and the operator code. A string waits as its length, the
// operator code and its bytes, with check_room before and after the push.
#pragma once
#include <cstdint>

#include "basic/numbers/number.h"
#include "basic/runtime/basic_stack.h"
#include "basic/values/value.h"

namespace kry {

constexpr uint32_t WAITING_NUMBER_SIZE = 6;

// The bytes of a waiting number in a block of the stack.
inline void write_waiting_number(Block b, Num n, unsigned op) {
  b.set32(0, n.w);
  b.set8(4, uint8_t(n.e));
  b.set8(5, uint8_t(op));
}
inline Num read_waiting_number(Block b) { return Num{b.get32(0), b.get8(4)}; }
// The block just below the stack top, where the next waiting number goes.
inline Block below_stack_top(uint32_t n) { return block_at(stack_phys() - n); }

inline void push_number(Num n, unsigned op) {
  stack_push(WAITING_NUMBER_SIZE);
  write_waiting_number(stack_block(), n, op);
}
inline Num pop_number() {
  const Num n = read_waiting_number(stack_block());
  stack_drop(WAITING_NUMBER_SIZE);
  return n;
}

void push_string(StringRef s, uint8_t op);
// Length and bytes of the string on top of the stack.
inline uint8_t pending_string_length() { return rd8(stack_phys()); }
inline const uint8_t* pending_string_bytes() { return MEM + stack_phys() + 2; }
// Copies the pending string to the start of the accumulator and drops it.
StringRef pop_string_to_accumulator();
// Drops the pending string.
void drop_string();

}  // namespace kry
