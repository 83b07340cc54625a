// Scans of the tokenised text: for a terminating byte, sixteen bytes at a
// time (the statements that skip the rest of a line — REM, DATA, DEF, ELSE,
// an IF whose condition is false — spend their time here), and for a
// hexadecimal number.
#pragma once
#include <emmintrin.h>

#include <cstdint>

#include "basic/program/char_class.h"
#include "basic/program/tokens.h"
#include "basic/runtime/workspace.h"
#include "pc/memory.h"

namespace kry {

// The first position from p holding `a` or `b` (text positions wrap at 64 KB).
inline uint16_t scan_for_either(uint16_t p, uint8_t a, uint8_t b) {
  const __m128i va = _mm_set1_epi8(char(a)), vb = _mm_set1_epi8(char(b));
  while (p <= 0x10000 - 16) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(DATA + p));
    const unsigned mask = unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(v, va),
                                                                  _mm_cmpeq_epi8(v, vb))));
    if (mask) return uint16_t(p + __builtin_ctz(mask));
    p = uint16_t(p + 16);
    if (p < 16) break;  // wrapped
  }
  while (DATA[p] != a && DATA[p] != b) ++p;
  return p;
}

// Hexadecimal digits at p, read into value (the low 32 bits kept); p moves
// past them. False, with p unmoved, when no digit stands at p.
inline bool read_hex_number(uint16_t& p, uint32_t& value) {
  int d = hex_digit(DATA[p]);
  if (d < 0) return false;
  uint32_t v = 0;
  do {
    v = (v << 4) | uint32_t(d);
    d = hex_digit(DATA[++p]);
  } while (d >= 0);
  value = v;
  return true;
}

// The CR that ends the line holding p.
inline uint16_t scan_to_cr(uint16_t p) { return scan_for_either(p, CR, CR); }
// The first ELSE token or CR from p.
inline uint16_t scan_to_else_or_cr(uint16_t p) { return scan_for_either(p, CR, tok::ELSE); }

}  // namespace kry
