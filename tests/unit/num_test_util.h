// Helpers shared by the number tests: literals, formatting, byte images and
// error checks.
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "basic/runtime/errors.h"
#include "basic/numbers/number.h"
#include "basic/numbers/number_conversion.h"

namespace kry::numtest {

// A literal as read_number reads it; a leading "-" negates the number read.
inline Num lit(const char* s) {
  bool neg = *s == '-';
  std::string t(s + (neg ? 1 : 0));
  t.push_back('\r');
  size_t used = 0;
  Num n = read_number(reinterpret_cast<const uint8_t*>(t.data()), used);
  if (!neg) return n;
  if (n.e == 0) return int_num(int32_t(0u - n.w));
  return Num{n.w ^ 0x80000000u, n.e};
}

inline std::string fmt(Num n, uint32_t format_word = 0x90A) {
  uint8_t out[256];
  unsigned len = format_number(n, format_word, out);
  return std::string(reinterpret_cast<char*>(out), len);
}

// The five bytes, as "00 00 00 00 80".
inline std::string hex5(Num n) {
  RealValue r = to_real_value(n);
  char buf[20];
  std::snprintf(buf, sizeof buf, "%02X %02X %02X %02X %02X", r.b[0], r.b[1], r.b[2], r.b[3], r.b[4]);
  return buf;
}

inline Num real_of(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t e) {
  return from_real_value(RealValue{{b0, b1, b2, b3, e}});
}

// The value of a number as a host double (exact: 32 bits fit in 53).
inline double to_double(Num n) {
  if (n.e == 0) return double(int32_t(n.w));
  double m = double((n.w & 0x7FFFFFFFu) | 0x80000000u);
  double v = std::ldexp(m, int(n.e) - 159);
  return (n.w >> 31) ? -v : v;
}

// The error number a call raises, or -1 when it returns.
template <class F>
int error_of(F&& f) {
  try {
    f();
  } catch (const BasicError& e) {
    return e.number;
  }
  return -1;
}

inline bool operator!=(Num a, Num b) { return !(a == b); }

}  // namespace kry::numtest

namespace kry {
inline void PrintTo(const Num& n, std::ostream* os) { *os << numtest::hex5(n); }
}  // namespace kry
