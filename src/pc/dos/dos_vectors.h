// DOS get and set interrupt vector (services 35h and 25h): the far pointers
// of the interrupt vector table at address 0, offset word then segment word.
#pragma once
#include <cstdint>

#include "pc/memory.h"

namespace kry {

// Service 35h: vector n as offset (low word) and segment (high word).
inline uint32_t dos_get_vector(uint8_t n) { return rd32(uint32_t(n) * 4); }
// Service 25h.
inline void dos_set_vector(uint8_t n, uint32_t far_ptr) { poke32(uint32_t(n) * 4, far_ptr); }

}  // namespace kry
