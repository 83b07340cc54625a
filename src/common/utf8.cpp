// UTF-8 encoding and decoding of single code points.
#include "common/utf8.h"

namespace kry {

// Converts between code points and sequences of one to four bytes. Encoding picks the length from
// the size of the value and puts six bits in each trailing byte; decoding takes the length from
// the lead byte and gathers the same groups. A failed decode returns 0 and leaves cp unchanged.
size_t encode_utf8(char32_t cp, char out[4]) {
  if (cp < 0x80) {
    out[0] = char(cp);
    return 1;
  }
  if (cp < 0x800) {
    out[0] = char(0xC0 | (cp >> 6));
    out[1] = char(0x80 | (cp & 0x3F));
    return 2;
  }
  if (cp < 0x10000) {
    out[0] = char(0xE0 | (cp >> 12));
    out[1] = char(0x80 | ((cp >> 6) & 0x3F));
    out[2] = char(0x80 | (cp & 0x3F));
    return 3;
  }
  out[0] = char(0xF0 | (cp >> 18));
  out[1] = char(0x80 | ((cp >> 12) & 0x3F));
  out[2] = char(0x80 | ((cp >> 6) & 0x3F));
  out[3] = char(0x80 | (cp & 0x3F));
  return 4;
}

void append_utf8(std::string& out, char32_t cp) {
  char b[4];
  out.append(b, encode_utf8(cp, b));
}

size_t decode_utf8(const uint8_t* s, size_t n, char32_t& cp) {
  if (n == 0) return 0;
  uint8_t c = s[0];
  size_t len;
  char32_t v;
  if (c < 0x80) {
    cp = c;
    return 1;
  } else if ((c & 0xE0) == 0xC0) {
    len = 2;
    v = c & 0x1F;
  } else if ((c & 0xF0) == 0xE0) {
    len = 3;
    v = c & 0x0F;
  } else if ((c & 0xF8) == 0xF0) {
    len = 4;
    v = c & 0x07;
  } else {
    return 0;
  }
  if (n < len) return 0;
  for (size_t i = 1; i < len; ++i) {
    if ((s[i] & 0xC0) != 0x80) return 0;
    v = (v << 6) | (s[i] & 0x3F);
  }
  static constexpr char32_t MIN[5] = {0, 0, 0x80, 0x800, 0x10000};
  // MIN rejects forms longer than needed: C1 81 gives 0x41, below the 0x80 that two bytes must
  // reach. Surrogates and values past 0x10FFFF fail too.
  if (v < MIN[len] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) return 0;
  cp = v;
  return len;
}

}  // namespace kry
