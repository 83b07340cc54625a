// DOS console input: direct console input without waiting and without echo
// (service 06h with DL = FFh) over the BIOS key buffer, and the platform's
// wait for a key, so that a reader sleeps instead of asking in a loop.
#pragma once
#include <cstdint>

namespace kry {

// The next character, or false when none is waiting. An extended key gives
// 0, and its scan code at the next call.
bool dos_direct_input(uint8_t& c);
// Sleeps until a key is waiting or wait_ms milliseconds have passed (0
// looks once). Returns whether a key is waiting.
bool dos_wait_input(int wait_ms);
// Whether the host's input has ended with nothing left to read.
bool dos_input_ended();
// Forgets a half-delivered extended key (power-on).
void dos_console_reset();

}  // namespace kry
