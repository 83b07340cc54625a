// The PC character set (code page 437): the glyph of every byte as a Unicode
// code point, and the way back for text that arrives as UTF-8.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace kry {

// Code point of the glyph the PC shows for byte b (0 shows as a space).
char32_t pc_glyph(uint8_t b);
// Appends the UTF-8 encoding of a code point.
void append_utf8(std::string& out, char32_t cp);
// The PC byte whose glyph is cp, or -1 when there is none.
int pc_byte_for(char32_t cp);

// Decodes one UTF-8 sequence at s (n bytes available). Returns its length and
// the code point, or 0 when the bytes are not valid UTF-8.
size_t decode_utf8(const uint8_t* s, size_t n, char32_t& cp);

}  // namespace kry
