// LET and implied assignment, and DIM.
#pragma once
#include <cstdint>

namespace kry {

uint16_t stmt_let(uint16_t p);
uint16_t stmt_dim(uint16_t p);

}  // namespace kry
