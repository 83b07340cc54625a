// The PC character set (code page 437): the glyph of every byte as a Unicode
// code point, and the way back.
#pragma once
#include <cstdint>

namespace kry {

// Code point of the glyph the PC shows for byte b (0 shows as a space).
char32_t pc_glyph(uint8_t b);
// The PC byte whose glyph is cp, or -1 when there is none.
int pc_byte_for(char32_t cp);

}  // namespace kry
