// time_read and time_set over time_base and clock_high_seen.
#include "basic/os/clock.h"

#include "basic/runtime/workspace.h"
#include "pc/dos/dos_clock.h"

namespace kry {

uint32_t time_read() {
  uint32_t r = dos_clock_centiseconds();
  uint8_t high = uint8_t(r >> 16);
  uint32_t base = ld32(ws::TIME_BASE);
  if (high < DATA[ws::CLOCK_HIGH_SEEN]) {
    base -= 8640000;
    st32(ws::TIME_BASE, base);
  }
  DATA[ws::CLOCK_HIGH_SEEN] = high;
  return r - base;
}

void time_set(uint32_t n) {
  uint32_t r = dos_clock_centiseconds();
  DATA[ws::CLOCK_HIGH_SEEN] = uint8_t(r >> 16);
  st32(ws::TIME_BASE, r - n);
}

}  // namespace kry
