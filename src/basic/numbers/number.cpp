// Integer <-> real conversion and the store rules of the location types.
#include "basic/numbers/number.h"

#include "basic/runtime/errors.h"

namespace kry {

// Converts reals to integers by shifting the mantissa, with its leading 1 restored, until the
// exponent would be 159. real_to_int_real puts the sign back, and store_num_bytes relies on that
// conversion for the integer locations. For 1.0, e is 128, so the shift is 31 and the result 1.
uint32_t shift_to_integer(Num x, bool& lost) {
  lost = false;
  if (x.e == 0) return x.w;  // zero
  if (x.e >= 159) raise_error(err::TOO_BIG);
  uint32_t m = x.w | 0x80000000u;
  unsigned shift = 159u - x.e;
  // Magnitudes below 1 end here; shifting a 32-bit word by 32 or more is undefined.
  if (shift >= 32) {
    lost = true;
    return 0;
  }
  lost = (m & ((1u << shift) - 1)) != 0;
  return m >> shift;
}

int32_t real_to_int_real(Num n) {
  bool lost;
  uint32_t m = shift_to_integer(n, lost);
  return int32_t((n.w >> 31) ? 0u - m : m);
}

void store_num_bytes(VarType t, Num n, uint8_t* p) {
  if (t == VT_REAL) {
    to_bytes(n, p);
    return;
  }
  uint32_t v = uint32_t(real_to_int(n));
  p[0] = uint8_t(v);
  if (t == VT_BYTE) return;
  p[1] = uint8_t(v >> 8);
  if (t == VT_WORD) return;
  p[2] = uint8_t(v >> 16);
  p[3] = uint8_t(v >> 24);
}

// Bytes and words are zero-extended, so a stored -1 reads back as 255 or 65535.
Num load_num_bytes(VarType t, const uint8_t* p) {
  switch (t) {
    case VT_BYTE: return Num{p[0], 0};
    case VT_WORD: return Num{uint32_t(p[0]) | uint32_t(p[1]) << 8, 0};
    case VT_INT:
      return Num{uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24, 0};
    default: return from_bytes(p);
  }
}

}  // namespace kry
