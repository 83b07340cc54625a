// The emulated DOS clock: the host's local time of day plus an offset that
// the DOS set-time and set-date services keep (the host clock is never set).
#pragma once
#include <cstdint>

namespace kry {

// Centiseconds since midnight, 0 to 8,639,999.
uint32_t dos_clock_centiseconds();

}  // namespace kry
