// The PC's character shapes, our own drawing of the PC character set's 256
// codes in three cell heights: 8 rows (200-line graphics modes), 14 rows
// (350-line modes) and 16 rows (text modes and 480-line modes). Each row is
// one byte, bit 7 the leftmost pixel. Constant data; touches nothing.
#pragma once
#include <cstdint>

namespace kry {

// The rows of code's shape in a cell of height 8, 14 or 16 (any other
// height gets the 16-row shapes), top row first: `height` bytes.
const uint8_t* pc_glyph_rows(uint8_t code, unsigned height);

}  // namespace kry
