// TIME: an elapsed-time counter in centiseconds over the DOS clock.
#pragma once
#include <cstdint>

namespace kry {

// The value of TIME, with the midnight correction.
uint32_t time_read();
// TIME = n.
void time_set(uint32_t n);

}  // namespace kry
