// DOS memory blocks: the one block of the process, from its PSP up.
#pragma once
#include <cstdint>

#include "pc/memory.h"

namespace kry {

void dos_memory_init(uint16_t psp_seg, uint16_t top_seg);
// Service 4Ah: resize the block at psp_seg to `paras` paragraphs; returns the
// size granted (the largest possible when the request cannot be met).
uint16_t dos_resize_block(uint16_t psp_seg, uint16_t paras);

void dos_memory_reset();

}  // namespace kry
