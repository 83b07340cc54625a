// The argument readers that every star command shares: the case fold of
// command words and hexadecimal digits, decimal and hexadecimal numbers in
// command text. They read the data area's text and touch nothing else.
#pragma once
#include <cstdint>

#include "basic/runtime/main_loop.h"

namespace kry {

// Bit 7 cleared, then bit 5 of 60h to 7Fh: lower-case letters become
// capitals, and the other characters of that range the ones 20h lower.
constexpr uint8_t fold_upper(uint8_t c) {
  c &= 0x7F;
  return c >= 0x60 ? uint8_t(c & ~0x20) : c;
}

// Spaces, decimal digits ("0" to "9" only, the value wrapping modulo
// 65536; none gives 0), spaces. p is left at the next character.
uint16_t read_decimal(uint16_t& p);

struct HexNumber {
  uint32_t value;   // the low 32 bits of the digits read
  unsigned digits;  // how many digits there were
};
// Spaces, hexadecimal digits in either case (each character folded first),
// spaces. p is left at the next character.
HexNumber read_hex(uint16_t& p);

}  // namespace kry
