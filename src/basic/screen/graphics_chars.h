// The character shapes the interpreter owns: codes 0 to 127 from the 8 x 8
// font, 128 to 255 from the table the user-font vector points to.
#pragma once
#include <cstdint>

namespace kry {

// The 8 shape bytes of code, top row first, bit 7 leftmost.
void read_char_definition(uint8_t code, uint8_t out[8]);

}  // namespace kry
