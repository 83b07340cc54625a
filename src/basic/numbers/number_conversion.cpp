// Numbers to text and back: decimal reading with digit dropping, decimal
// writing under the @% format word, and hexadecimal writing.
#include "basic/numbers/number_conversion.h"

#include <array>

#include "basic/runtime/errors.h"
#include "basic/numbers/real_arith.h"

namespace kry {

// 10^k for k = 0 to 38, each rounded to the nearest 32-bit mantissa (10^14,
// exactly half-way, rounded up).
const RealValue pow10_table[39] = {
    {0x00, 0x00, 0x00, 0x00, 0x80},  // 1E0
    {0x00, 0x00, 0x00, 0x20, 0x83},  // 1E1
    {0x00, 0x00, 0x00, 0x48, 0x86},  // 1E2
    {0x00, 0x00, 0x00, 0x7A, 0x89},  // 1E3
    {0x00, 0x00, 0x40, 0x1C, 0x8D},  // 1E4
    {0x00, 0x00, 0x50, 0x43, 0x90},  // 1E5
    {0x00, 0x00, 0x24, 0x74, 0x93},  // 1E6
    {0x00, 0x80, 0x96, 0x18, 0x97},  // 1E7
    {0x00, 0x20, 0xBC, 0x3E, 0x9A},  // 1E8
    {0x00, 0x28, 0x6B, 0x6E, 0x9D},  // 1E9
    {0x00, 0xF9, 0x02, 0x15, 0xA1},  // 1E10
    {0x40, 0xB7, 0x43, 0x3A, 0xA4},  // 1E11
    {0x10, 0xA5, 0xD4, 0x68, 0xA7},  // 1E12
    {0x2A, 0xE7, 0x84, 0x11, 0xAB},  // 1E13
    {0xF5, 0x20, 0xE6, 0x35, 0xAE},  // 1E14
    {0x32, 0xA9, 0x5F, 0x63, 0xB1},  // 1E15
    {0xBF, 0xC9, 0x1B, 0x0E, 0xB5},  // 1E16
    {0x2F, 0xBC, 0xA2, 0x31, 0xB8},  // 1E17
    {0x3A, 0x6B, 0x0B, 0x5E, 0xBB},  // 1E18
    {0x05, 0x23, 0xC7, 0x0A, 0xBF},  // 1E19
    {0xC6, 0xEB, 0x78, 0x2D, 0xC2},  // 1E20
    {0xB7, 0x26, 0xD7, 0x58, 0xC5},  // 1E21
    {0x32, 0x78, 0x86, 0x07, 0xC9},  // 1E22
    {0x3F, 0x16, 0x68, 0x29, 0xCC},  // 1E23
    {0xCF, 0x1B, 0xC2, 0x53, 0xCF},  // 1E24
    {0x61, 0x51, 0x59, 0x04, 0xD3},  // 1E25
    {0xBA, 0xA5, 0x6F, 0x25, 0xD6},  // 1E26
    {0x28, 0x8F, 0xCB, 0x4E, 0xD9},  // 1E27
    {0x79, 0x39, 0x3F, 0x01, 0xDD},  // 1E28
    {0xD7, 0x07, 0x8F, 0x21, 0xE0},  // 1E29
    {0xCD, 0xC9, 0xF2, 0x49, 0xE3},  // 1E30
    {0x40, 0x7C, 0x6F, 0x7C, 0xE6},  // 1E31
    {0xA8, 0xAD, 0xC5, 0x1D, 0xEA},  // 1E32
    {0x12, 0x19, 0x37, 0x45, 0xED},  // 1E33
    {0x57, 0xDF, 0x84, 0x76, 0xF0},  // 1E34
    {0x96, 0x0B, 0x13, 0x1A, 0xF4},  // 1E35
    {0x7C, 0xCE, 0x97, 0x40, 0xF7},  // 1E36
    {0x1B, 0xC2, 0xBD, 0x70, 0xFA},  // 1E37
    {0x51, 0x99, 0x76, 0x16, 0xFE},  // 1E38
};

namespace {


inline bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }
inline Num pow10(int k) { return from_real_value(pow10_table[k]); }

// The real of an unsigned 32-bit word, exact.
inline Num unsigned_to_real(uint32_t a) {
  if (a == 0) return ZERO_NUM;
  int s = __builtin_clz(a);
  return Num{(a << s) & ~MANTISSA_TOP, uint8_t(159 - s)};
}

// The smallest k whose table entry has an exponent byte greater than t (38
// at most), for every t a scaling step asks about, found once.
const std::array<uint8_t, 256> POW10_ABOVE = [] {
  std::array<uint8_t, 256> a{};
  for (int t = 0; t < 256; ++t) {
    int k = 0;
    while (k < 38 && pow10_table[k].b[4] <= t) ++k;
    a[size_t(t)] = uint8_t(k);
  }
  return a;
}();
inline int pow10_above(int t) { return t < 0 ? 0 : t > 255 ? 38 : POW10_ABOVE[size_t(t)]; }

}  // namespace

Num read_number(const uint8_t* text, size_t& used) {
  const uint8_t* p = text;
  uint32_t a = 0;
  int dropped = 0, fraction = 0;  // P and Q
  auto take = [&](unsigned d) {
    uint64_t next = uint64_t(a) * 10 + d;
    if (dropped == 0 && next <= 0xFFFFFFFFu)
      a = uint32_t(next);
    else
      ++dropped;  // this digit and every later one
  };
  while (is_digit(*p)) take(unsigned(*p++ - '0'));
  if (*p == '.') {
    ++p;
    while (is_digit(*p)) {
      take(unsigned(*p++ - '0'));
      ++fraction;
    }
  }
  int x = 0;
  if (*p == 'E') {  // a lower-case e is not an exponent mark
    ++p;
    bool neg = false;
    if (*p == '+' || *p == '-') neg = *p++ == '-';
    int count = 0;
    while (is_digit(*p)) {
      int d = *p++ - '0';
      x = count == 0 ? d : count == 1 ? x * 10 + d : 100;
      ++count;
    }
    if (neg) x = -x;
  }
  used = size_t(p - text);
  if (a < MANTISSA_TOP && x == 0 && dropped == 0 && fraction == 0) return int_num(int32_t(a));
  if (a == 0) return ZERO_NUM;
  Num v = unsigned_to_real(a);
  int scale = x - fraction + dropped;
  if (scale > 0) {
    if (scale >= 39) raise_error(err::TOO_BIG);
    v = real_mul(v, pow10(scale));
  } else if (scale < 0) {
    while (scale < -38) {
      v = real_div(v, pow10(38));
      scale += 38;
    }
    v = real_div(v, pow10(-scale));
  }
  return v;
}

namespace {

// The significant digits of a positive real (or zero): ten digits g of the
// integer N that scaling gives, and the power of ten p that was taken out.
struct Digits {
  char g[12];
  int len;
  int p;
};

// Scaling: bring v into [2^27, 2^33) and count the powers of ten in p; then
// N is a ten-digit integer.
Digits ten_digits(Num v) {
  Digits d{};
  if (v.e == 0) {
    d.g[0] = '0';
    d.len = 1;
    return d;
  }
  for (;;) {
    if (v.e >= 0xA1) {
      const int k = pow10_above(int(v.e) - 32);
      v = real_div(v, pow10(k));
      d.p += k;
    } else if (v.e < 0x9B) {
      const int k = pow10_above(v.e <= 30 ? 191 : 283 - int(v.e));
      v = real_mul(v, pow10(k));
      d.p -= k;
    } else {
      break;
    }
  }
  uint64_t m = v.w | MANTISSA_TOP;
  int e = v.e;
  if (real_compare(v, pow10(9)) < 0) {
    // x 10 without the real routines: m + m/4 (two bits dropped), the carry
    // kept as a 33rd bit, and 2^3 on the exponent.
    m += m >> 2;
    e += 3;
    d.p -= 1;
  }
  uint64_t N = e <= 159 ? m >> (159 - e) : m << (e - 159);
  d.len = 10;
  for (int i = 9; i >= 0; --i) {
    d.g[i] = char('0' + N % 10);
    N /= 10;
  }
  return d;
}

// Rounds the digits to K of them (none when K is negative), carrying into a
// digit more (99 becomes 100, and X, the place of the point, moves on), then
// drops trailing zeros.
void round_digits(Digits& d, int K, int& X) {
  if (K < d.len) {
    if (K >= 0) {
      const bool up = d.g[K] >= '5';
      d.len = K;
      if (up) {
        int i = K - 1;
        while (i >= 0 && d.g[i] == '9') d.g[i--] = '0';
        if (i >= 0) {
          ++d.g[i];
        } else {
          for (int j = K; j > 0; --j) d.g[j] = d.g[j - 1];
          d.g[0] = '1';
          ++d.len;
          ++X;
        }
      }
    } else {
      d.len = 0;
    }
  }
  while (d.len > 0 && d.g[d.len - 1] == '0') --d.len;
}

// The exponent part: "E", a minus sign, the digits; in the exponent format
// padded with spaces to four characters.
unsigned write_exponent(uint8_t* text, unsigned len, int ex, bool padded) {
  const unsigned start = len;
  text[len++] = 'E';
  if (ex < 0) {
    text[len++] = '-';
    ex = -ex;
  }
  char buf[4];
  int nb = 0;
  do {
    buf[nb++] = char('0' + ex % 10);
    ex /= 10;
  } while (ex);
  while (nb) text[len++] = uint8_t(buf[--nb]);
  if (padded)
    while (len - start < 4) text[len++] = ' ';
  return len;
}

}  // namespace

unsigned format_number(Num n, uint32_t format_word, uint8_t* out) {
  const int D = int((format_word >> 8) & 0xFF);
  const unsigned F = (format_word >> 16) & 0xFF;
  uint8_t text[300];
  unsigned len = 0;

  Num v = int_to_real(n);
  if (v.w & MANTISSA_TOP) {
    text[len++] = '-';
    v.w &= ~MANTISSA_TOP;
  }
  Digits d = ten_digits(v);
  int X = d.p + d.len;
  const int K = (F & 2) ? (d.p + D < 0 ? d.len + d.p + D : d.len)
                        : ((D >= 1 && D <= 9) ? D : d.len);
  round_digits(d, K, X);

  // Fixed or exponent layout, and M, the digits to show.
  const int Dg = D ? D : 10;
  bool expo;
  int M;
  const int I = X > 1 ? X : 1;
  if (F & 1) {
    expo = true;
    M = D;
  } else if ((F & 2) && I + D <= 10) {
    expo = false;
    M = I + D;
  } else if (X < 0 || X > Dg) {
    expo = true;
    M = 1;
  } else {
    expo = false;
    M = X >= 1 ? X : 1;
  }

  uint8_t digits[300];
  int nd = 0;
  if (!expo && X <= 0) {
    const int z = 1 - X < M ? 1 - X : M;
    while (nd < z) digits[nd++] = '0';
  }
  for (int i = 0; i < d.len; ++i) digits[nd++] = uint8_t(d.g[i]);
  while (nd < M) digits[nd++] = '0';
  if (nd == 0) digits[nd++] = '0';

  const int first = expo ? 1 : I;
  for (int i = 0; i < first && i < nd; ++i) text[len++] = digits[i];
  if (nd > first) {
    text[len++] = '.';
    for (int i = first; i < nd; ++i) text[len++] = digits[i];
  }
  if (expo) len = write_exponent(text, len, X - 1, (F & 1) != 0);
  // Only a digit count far beyond the useful ones could pass 255 bytes.
  if (len > 255) len = 255;
  for (unsigned i = 0; i < len; ++i) out[i] = text[i];
  return len;
}

unsigned format_hex(Num n, uint8_t* out) {
  uint32_t v = uint32_t(real_to_int(n));
  unsigned len = 0;
  int shift = 28;
  while (shift > 0 && ((v >> shift) & 15) == 0) shift -= 4;
  for (; shift >= 0; shift -= 4) out[len++] = uint8_t("0123456789ABCDEF"[(v >> shift) & 15]);
  return len;
}

}  // namespace kry
