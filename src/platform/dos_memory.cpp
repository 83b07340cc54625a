// One process block in conventional memory.
#include "platform/dos_memory.h"

namespace kry {
namespace {
uint16_t g_top = 0xA000;
}

void dos_memory_init(uint16_t, uint16_t top_seg) { g_top = top_seg; }

uint16_t dos_resize_block(uint16_t psp_seg, uint16_t paras) {
  uint16_t largest = uint16_t(g_top - psp_seg);
  return paras <= largest ? paras : largest;
}

}  // namespace kry
