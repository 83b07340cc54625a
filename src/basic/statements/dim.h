// DIM of arrays and of byte blocks.
#pragma once
#include <cstdint>

namespace kry {

uint16_t stmt_dim(uint16_t p);

}  // namespace kry
