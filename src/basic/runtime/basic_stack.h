// The BASIC stack: control frames and pending operands, growing down from
// HIMEM inside a window of at most 64 KB. A position is the 16-bit offset in
// the window (0 standing for 65,536, the empty stack at a window-sized HIMEM).
#pragma once
#include <cstdint>

#include "basic/runtime/errors.h"
#include "basic/runtime/interpreter_state.h"
#include "basic/runtime/workspace.h"
#include "pc/memory.h"

namespace kry {

// Places the empty stack at HIMEM by the window rule and stores himem_sp.
void stack_set_himem(uint32_t himem);
// HIMEM as a program reads it: window start plus the empty-stack position.
uint32_t himem_value();

inline uint32_t himem_sp_full() {
  uint16_t h = ld16(ws::HIMEM_SP);
  return h == 0 ? 0x10000u : h;
}
inline void stack_empty() { g_interp.stack.sp = himem_sp_full(); }
inline bool stack_is_empty() { return g_interp.stack.sp == himem_sp_full(); }
// The 16-bit form stored in frames and in on_error_sp.
inline uint16_t stack_position() { return uint16_t(g_interp.stack.sp); }
inline void stack_set_position(uint16_t pos) { g_interp.stack.sp = pos == 0 ? 0x10000u : pos; }

// Data-area address and physical address of the stack top.
inline uint32_t stack_addr() { return g_interp.stack.base + g_interp.stack.sp; }
inline uint32_t stack_phys() { return DATA_BASE + stack_addr(); }
// The stack top as a block: the stack lies inside the data area, below
// DOS's top of memory, so its bytes never wrap.
inline Block stack_block() { return block_at(stack_phys()); }
// The physical address of the byte at a stack position.
inline uint32_t stack_position_phys(uint32_t sp) { return DATA_BASE + g_interp.stack.base + sp; }

[[noreturn]] void raise_no_room();

// Reserves n bytes on the stack and returns the new top's physical address.
// A push that would pass the bottom of the window raises "No room".
inline uint32_t stack_push(uint32_t n) {
  if (g_interp.stack.sp <= n) raise_no_room();
  g_interp.stack.sp -= n;
  return stack_phys();
}
inline void stack_drop(uint32_t n) { g_interp.stack.sp += n; }

// "No room" when the stack, less a reserve of 506 bytes, falls below heap_top
// (compared in paragraphs, the stack side rounded down).
inline void check_room() {
  int64_t s = int64_t(stack_addr()) - 506;
  if (s < 0 || uint32_t(DATA_SEG) + uint32_t(s >> 4) < ld16(ws::HEAP_TOP)) raise_no_room();
}

// Whether the room check passes with the stack n bytes deeper than now (and
// so also at every depth between).
inline bool room_below(uint32_t n) {
  const int64_t low = int64_t(stack_addr()) - int64_t(n) - 506;
  return g_interp.stack.sp > n && low >= 0 &&
         uint32_t(DATA_SEG) + uint32_t(low >> 4) >= ld16(ws::HEAP_TOP);
}

// Bytes from the data area's start to the stack top, less 510; negative fails.
inline int64_t free_space() { return int64_t(stack_addr()) - 510; }

}  // namespace kry
