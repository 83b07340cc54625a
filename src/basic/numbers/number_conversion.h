// Numbers to text and back: read_number, format_number under a format word,
// format_hex.
#pragma once
#include <cstddef>
#include <cstdint>

#include "basic/numbers/number.h"

namespace kry {

// 10^k for k = 0 to 38 as five-byte reals, rounded to nearest.
extern const RealValue pow10_table[39];

// Reads a decimal number at text (which starts with a digit or "."); `used`
// is set to the number of characters consumed.
Num read_number(const uint8_t* text, size_t& used);

// Writes n as decimal text under the format word (the @% layout) into out
// (room for 255 bytes); returns the length.
unsigned format_number(Num n, uint32_t format_word, uint8_t* out);
// Writes n (converted with real_to_int) as hexadecimal into out; returns the length.
unsigned format_hex(Num n, uint8_t* out);

}  // namespace kry
