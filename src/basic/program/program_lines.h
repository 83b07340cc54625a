// The program in memory: tokenised lines from PAGE to TOP and the routines
// that walk them.
#pragma once
#include <cstdint>

#include "basic/runtime/workspace.h"
#include "pc/memory.h"

namespace kry {

// ProgramLine: length (header and CR included), line number, text, CR.
namespace line {
constexpr uint16_t LENGTH = 0, NUMBER = 1, TEXT = 3;
}
// The end marker: length 0, then FF FF (line number 65,535).
constexpr uint8_t END_MARKER[3] = {0x00, 0xFF, 0xFF};

inline uint16_t page() { return ld16(ws::PAGE); }
inline uint16_t line_number_at(uint16_t p) { return ld16(uint16_t(p + 1)); }

// Walks the lines from PAGE and sets TOP. A line that does not end in CR
// prints "Bad program" and leaves the process; a program past the first 64 KB
// raises "No room". With `complete`, also writes FF FF after the end marker's
// length byte and clears the variables (start-up and CHAIN).
void check_program(bool complete);

struct LineSearch {
  uint16_t pos;  // the line's length byte
  bool exact;    // its number equals the one sought
};
// The first line from PAGE whose number is not below n (unsigned).
LineSearch find_line(uint16_t n);

// The number of the line that holds text position pos; 0 when pos is not
// above PAGE or lies beyond the end marker.
uint16_t line_number_of(uint16_t pos);

struct TokenSearch {
  uint16_t pos;  // the token byte, or the byte just before the end marker
  bool found;
};
// From the line whose length byte is at `from`, the first line whose text
// begins with `token`.
TokenSearch find_line_with_token(uint16_t from, uint8_t token);

}  // namespace kry
