// LET and implied assignment.
#pragma once
#include <cstdint>

namespace kry {

uint16_t stmt_let(uint16_t p);
// An assignment without LET; p is at the statement's first byte.
uint16_t stmt_assignment(uint16_t p);

}  // namespace kry
