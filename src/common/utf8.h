// UTF-8: one code point at a time, both ways.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace kry {

// Writes the UTF-8 encoding of a code point; returns its length (1 to 4).
size_t encode_utf8(char32_t cp, char out[4]);
// Appends the UTF-8 encoding of a code point.
void append_utf8(std::string& out, char32_t cp);

// Decodes one UTF-8 sequence at s (n bytes available). Returns its length and
// the code point, or 0 when the bytes are not valid UTF-8.
size_t decode_utf8(const uint8_t* s, size_t n, char32_t& cp);

}  // namespace kry
