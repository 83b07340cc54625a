// The real core that every real operation goes through: addition,
// subtraction and multiplication on 32-bit mantissas with a 16-bit guard
// word, and the rounding they share. Inline, so that the places that apply
// an operator known where it is written run them without a call.
#pragma once
#include <cstdint>

#include "basic/runtime/errors.h"
#include "basic/numbers/number.h"

// The real core is always inlined: the steps of known operators are made of
// it, and a compiler left to itself stops inlining it into the step runner
// once that grows.
#if defined(__GNUC__)
#define KRY_ALWAYS_INLINE [[gnu::always_inline]]
#else
#define KRY_ALWAYS_INLINE
#endif

namespace kry {

namespace real_core {
// Rounds the mantissa m (bit 31 set) with the guard word g, checks the
// exponent and puts the sign into bit 31.
KRY_ALWAYS_INLINE inline Num round_pack(bool neg, uint32_t m, uint32_t g, int e) {
  if (g > 0x8000) {
    if (++m == 0) {  // carried out of bit 31: exactly the next power of two
      m = MANTISSA_TOP;
      ++e;
    }
  } else if (g == 0x8000) {
    m |= 1;
  }
  if (e > 255) raise_error(err::TOO_BIG);
  if (e <= 0) return ZERO_NUM;
  return Num{neg ? m : (m & ~MANTISSA_TOP), uint8_t(e)};
}

}  // namespace real_core

KRY_ALWAYS_INLINE inline Num real_add(Num a, Num b) {
  if (b.e == 0) return a;
  if (a.e == 0) return b;
  if (a.e > b.e) {  // A is the operand with the smaller (or equal) exponent
    Num t = a;
    a = b;
    b = t;
  }
  bool sa = (a.w >> 31) != 0, sb = (b.w >> 31) != 0;
  unsigned d = unsigned(b.e) - a.e;
  // A's mantissa aligned to B's, with the 16 guard bits below it; bits
  // further down are lost.
  uint64_t a48 = d >= 48 ? 0 : (uint64_t(a.w | MANTISSA_TOP) << 16) >> d;
  uint64_t b48 = uint64_t(b.w | MANTISSA_TOP) << 16;
  int e = b.e;
  if (sa == sb) {
    uint64_t s = a48 + b48;
    if (s >> 48) {  // carry: the bit that falls off enters the guard
      s >>= 1;
      ++e;
    }
    return real_core::round_pack(sb, uint32_t(s >> 16), uint32_t(s & 0xFFFF), e);
  }
  uint64_t diff;
  bool neg;
  if (a48 < b48) {  // the 48-bit subtraction borrows
    diff = b48 - a48;
    neg = sb;
  } else {
    diff = a48 - b48;
    neg = sa;
  }
  if (diff == 0) return ZERO_NUM;
  int shift = __builtin_clzll(diff) - 16;
  if (shift >= e) return ZERO_NUM;  // the exponent reaches 0 while normalising
  diff <<= shift;
  return real_core::round_pack(neg, uint32_t(diff >> 16), uint32_t(diff & 0xFFFF), e - shift);
}

KRY_ALWAYS_INLINE inline Num real_sub(Num a, Num b) {
  if (b.e == 0) return a;
  b.w ^= MANTISSA_TOP;
  return real_add(a, b);
}

KRY_ALWAYS_INLINE inline Num real_mul(Num a, Num b) {
  if (b.e == 0) return ZERO_NUM;
  if (a.e == 0) return ZERO_NUM;
  bool neg = ((a.w ^ b.w) >> 31) != 0;
  uint64_t p = uint64_t(a.w | MANTISSA_TOP) * uint64_t(b.w | MANTISSA_TOP);  // in [2^62, 2^64)
  int e = int(a.e) + int(b.e) - 128;
  if (p >> 63) return real_core::round_pack(neg, uint32_t(p >> 32), uint32_t(p >> 16) & 0xFFFF, e + 1);
  return real_core::round_pack(neg, uint32_t(p >> 31), uint32_t(p >> 15) & 0xFFFF, e);
}

}  // namespace kry
