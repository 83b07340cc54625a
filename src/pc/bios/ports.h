// The PC's input/output ports as machine code and the interpreter's drawing
// reach them: one dispatch to the device behind each port. Ports nothing
// answers ignore writes and read as 0xFF.
#pragma once
#include <cstdint>

namespace kry {

void port_out(uint16_t port, uint8_t value);
uint8_t port_in(uint16_t port);

}  // namespace kry
