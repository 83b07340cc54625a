// Entry points that statement handlers share among themselves.
#pragma once
#include <cstdint>

namespace kry {

// PROC with p just after the PROC token; from ON, the return position moves
// to the end of the ON statement. Returns the body position.
uint16_t call_proc(uint16_t p, bool from_on);

// ON ERROR with p just after the ERROR token.
uint16_t on_error(uint16_t p);

}  // namespace kry
