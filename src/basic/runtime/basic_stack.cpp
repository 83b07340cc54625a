// The stack window rule and "No room".
#include "basic/runtime/basic_stack.h"

namespace kry {

// Splits HIMEM into a window base and an empty-stack offset, which himem_value adds together
// again.
void stack_set_himem(uint32_t himem) {
  uint16_t hsp;
  if (himem < 0x10000)
    hsp = uint16_t(himem);
  else if (himem == 0x10000 || himem % 16 == 0)
    hsp = 0;
  else
    hsp = uint16_t(65520 + himem % 16);
  st16(ws::HIMEM_SP, hsp);
  uint32_t full = hsp == 0 ? 0x10000u : hsp;
  // The base comes out a multiple of 16: HIMEM &12345 gives offset 65525 and base &2350.
  g_interp.stack.base = himem - full;
  g_interp.stack.sp = full;
}

uint32_t himem_value() { return g_interp.stack.base + himem_sp_full(); }

[[noreturn]] void raise_no_room() { raise_error(err::NO_ROOM); }

}  // namespace kry
