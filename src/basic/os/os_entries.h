// The built-in CALL and USR addresses &FFE0 to &FFF7: routines that reach the
// I/O vectors, the character shapes, the character at the text cursor and
// the OS-command vector, with no machine code run.
#pragma once
#include <cstdint>

namespace kry {

// Registers as a built-in routine takes and leaves them: A the low 16 bits
// of A%, X and Y the low bytes of X% and Y%; the result is DX:AX.
struct EntryRegisters {
  uint16_t ax, dx;
  uint8_t x, y;
};

// Runs the routine at a built-in address; false for any other address.
bool run_os_entry(uint32_t address, EntryRegisters& r);

}  // namespace kry
