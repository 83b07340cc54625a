// The BASIC stack: control frames and pending operands, growing down from
// HIMEM inside a window of at most 64 KB. A position is the 16-bit offset in
// the window (0 standing for 65,536, the empty stack at a window-sized HIMEM).
#pragma once
#include <cstdint>

#include "core/errors.h"
#include "core/workspace.h"
#include "platform/memory.h"

namespace kry {

struct StackState {
  uint32_t base;  // data-area offset of the window's first byte (a paragraph boundary)
  uint32_t sp;    // position in the window, 1 to 65,536
};
inline StackState g_stack{0, 0};

// Places the empty stack at HIMEM by the window rule and stores himem_sp.
void stack_set_himem(uint32_t himem);
// HIMEM as a program reads it: window start plus the empty-stack position.
uint32_t himem_value();

inline uint32_t himem_sp_full() {
  uint16_t h = ld16(ws::HIMEM_SP);
  return h == 0 ? 0x10000u : h;
}
inline void stack_empty() { g_stack.sp = himem_sp_full(); }
inline bool stack_is_empty() { return g_stack.sp == himem_sp_full(); }
// The 16-bit form stored in frames and in on_error_sp.
inline uint16_t stack_position() { return uint16_t(g_stack.sp); }
inline void stack_set_position(uint16_t pos) { g_stack.sp = pos == 0 ? 0x10000u : pos; }

// Data-area address and host pointer of the stack top.
inline uint32_t stack_addr() { return g_stack.base + g_stack.sp; }
inline uint8_t* stack_ptr() { return DATA + stack_addr(); }

[[noreturn]] void raise_no_room();

// Reserves n bytes on the stack and returns the new top. A push that would
// pass the bottom of the window raises "No room".
inline uint8_t* stack_push(uint32_t n) {
  if (g_stack.sp <= n) raise_no_room();
  g_stack.sp -= n;
  return stack_ptr();
}
inline void stack_drop(uint32_t n) { g_stack.sp += n; }

// "No room" when the stack, less a reserve of 506 bytes, falls below heap_top
// (compared in paragraphs, the stack side rounded down).
inline void check_room() {
  int64_t s = int64_t(stack_addr()) - 506;
  if (s < 0 || uint32_t(DATA_SEG) + uint32_t(s >> 4) < ld16(ws::HEAP_TOP)) raise_no_room();
}

// Bytes from the data area's start to the stack top, less 510; negative fails.
inline int64_t free_space() { return int64_t(stack_addr()) - 510; }

}  // namespace kry
