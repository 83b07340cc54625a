// One process block in conventional memory.
#include "pc/dos/dos_memory.h"

namespace kry {
namespace {
// Keeps the top-of-memory segment that a resize request is measured against; granted sizes are not
// recorded.
struct MemoryBlocks {
  uint16_t top = DOS_TOP_SEG;
};
MemoryBlocks g_blocks;
}  // namespace

void dos_memory_init(uint16_t, uint16_t top_seg) { g_blocks.top = top_seg; }

uint16_t dos_resize_block(uint16_t psp_seg, uint16_t paras) {
  // With the PSP at 0x00F0 and the top at 0xA000 this gives 0x9F10 paragraphs.
  uint16_t largest = uint16_t(g_blocks.top - psp_seg);
  return paras <= largest ? paras : largest;
}

void dos_memory_reset() { g_blocks = MemoryBlocks{}; }

}  // namespace kry
