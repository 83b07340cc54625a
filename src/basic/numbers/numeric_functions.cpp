// The numeric functions: argument reduction by long division with a 48-bit
// constant, short polynomials over stored coefficients, the restoring square
// root, and RND's 33-bit shift register.
#include "basic/numbers/numeric_functions.h"

#include "basic/runtime/errors.h"
#include "basic/runtime/workspace.h"
#include "basic/numbers/real_arith.h"

namespace kry {

namespace {


// Packs four bytes, lowest first, into the mantissa word. Bit 31 holds the sign in place of the
// mantissa's leading 1, so a real is 1.f x 2^(e - 128), and 1 has exponent 0x80.
constexpr Num R(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t e) {
  return Num{uint32_t(b0) | uint32_t(b1) << 8 | uint32_t(b2) << 16 | uint32_t(b3) << 24, e};
}

constexpr Num PI = R(0xA2, 0xDA, 0x0F, 0x49, 0x81);
constexpr Num PI_2 = R(0xA2, 0xDA, 0x0F, 0x49, 0x80);
constexpr Num PI_4 = R(0xA2, 0xDA, 0x0F, 0x49, 0x7F);
constexpr uint64_t PI_4_48 = 0xC90FDAA22169ull;  // pi/4 extended by 16 bits, exponent 0x7F
constexpr Num LN2 = R(0xF8, 0x17, 0x72, 0x31, 0x7F);
constexpr uint64_t LN2_48 = 0xB17217F7D1CFull;  // ln 2 for the EXP reduction, exponent 0x7F
constexpr Num SQRT2 = R(0x33, 0xF3, 0x04, 0x35, 0x80);
constexpr Num INV_LN10 = R(0xA9, 0xD8, 0x5B, 0x5E, 0x7E);
constexpr Num TAN_PI_8 = R(0xD0, 0xCC, 0x13, 0x54, 0x7E);
constexpr Num TAN_3PI_8 = R(0x9A, 0x79, 0x82, 0x1A, 0x81);
constexpr Num DEG_PER_RAD = R(0xD3, 0xE0, 0x2E, 0x65, 0x85);

// Coefficient tables, highest power first; each ends with the first entry
// whose exponent byte has bit 7 set.
constexpr Num SIN_TABLE[] = {
    R(0xB7, 0xA8, 0x11, 0x36, 0x6D), R(0x26, 0xDE, 0x05, 0xD0, 0x73),
    R(0xC0, 0x80, 0x88, 0x08, 0x79), R(0x9D, 0xAA, 0xAA, 0xAA, 0x7D),
    R(0x00, 0x00, 0x00, 0x00, 0x80)};
constexpr Num COS_TABLE[] = {
    R(0x71, 0xD5, 0x78, 0x4C, 0x70), R(0xAF, 0x94, 0x03, 0xB6, 0x76),
    R(0xC8, 0x9C, 0xAA, 0x2A, 0x7B), R(0xDD, 0xFF, 0xFF, 0xFF, 0x7E),
    R(0x00, 0x00, 0x00, 0x00, 0x80)};
// Powers of r itself with alternating signs, unlike the other tables, which are evaluated at a
// square.
constexpr Num EXP_TABLE[] = {
    R(0x72, 0x40, 0x2E, 0x94, 0x73), R(0x65, 0x6F, 0x4F, 0x2E, 0x76),
    R(0x37, 0x6D, 0x02, 0x88, 0x79), R(0x12, 0xE5, 0xA0, 0x2A, 0x7B),
    R(0x14, 0x4F, 0xAA, 0xAA, 0x7D), R(0x56, 0xFD, 0xFF, 0x7F, 0x7E),
    R(0xFE, 0xFF, 0xFF, 0xFF, 0x7F), R(0x00, 0x00, 0x00, 0x00, 0x80)};
// Ends in 2, not 1, because ln m = 2t(1 + t^2/3 + ...) with t = (m - 1)/(m + 1).
constexpr Num LN_TABLE[] = {
    R(0x48, 0xCC, 0xFB, 0x74, 0x7D), R(0xAF, 0xAE, 0xFF, 0x11, 0x7E),
    R(0x8C, 0xD9, 0xCD, 0x4C, 0x7E), R(0xE3, 0xA9, 0xAA, 0x2A, 0x7F),
    R(0x00, 0x00, 0x00, 0x00, 0x81)};
constexpr Num ATN_TABLE[] = {
    R(0x35, 0xF3, 0xD8, 0x37, 0x7B), R(0x91, 0x6B, 0xB9, 0xAA, 0x7C),
    R(0xDE, 0x41, 0x97, 0x61, 0x7C), R(0x7B, 0x9D, 0x37, 0x92, 0x7D),
    R(0x5A, 0x2A, 0xCC, 0x4C, 0x7D), R(0x5C, 0xA9, 0xAA, 0xAA, 0x7E),
    R(0x00, 0x00, 0x00, 0x00, 0x80)};

// For reals only: clearing bit 31 of a negative integer would not give its absolute value.
inline Num magnitude(Num x) { return Num{x.w & ~MANTISSA_TOP, x.e}; }
inline bool negative(Num x) { return (x.w & MANTISSA_TOP) != 0; }
// Exponent 0 is left alone, since a zero with bit 31 set would read as the integer -2147483648.
inline Num flip_sign(Num x) { return x.e ? Num{x.w ^ MANTISSA_TOP, x.e} : x; }

// The real of an unsigned word times 2^-32, exact.
inline Num unsigned_fraction(uint32_t a) {
  // __builtin_clz is undefined for 0.
  if (a == 0) return ZERO_NUM;
  int s = __builtin_clz(a);
  return Num{(a << s) & ~MANTISSA_TOP, uint8_t(127 - s)};
}

// Long division of x >= 0 by the 48-bit constant k48 (bit 47 set) of exponent
// ek: the quotient in a byte (low 7 bits exact, bit 7 once it reaches 128) and
// the remainder, renormalised as a real.
Num reduce(Num x, uint64_t k48, uint8_t ek, unsigned& q) {
  q = 0;
  if (x.e < ek) return x;  // x < K (or zero)
  uint64_t rem = uint64_t(x.w | MANTISSA_TOP) << 16;
  unsigned quot = 0;
  bool big = false;
  // One quotient bit per step, with rem below twice k48 before each subtraction. For x = 2 and
  // pi/4 the three steps give q = 2 and remainder 0.4292.
  for (int i = x.e - ek; i >= 0; --i) {
    quot <<= 1;
    if (rem >= k48) {
      rem -= k48;
      quot |= 1;
    }
    // The overflow is remembered apart from the low bits: fn_exp tests it as bit 7, while sin_cos
    // needs only the quotient modulo 8, which dropping multiples of 128 preserves.
    if (quot >= 128) {
      big = true;
      quot &= 0x7F;
    }
    if (i) rem <<= 1;
  }
  q = quot | (big ? 0x80u : 0u);
  if (rem == 0) return ZERO_NUM;
  // rem is below k48 and so below 2^48; the shift brings its top bit back to bit 47.
  int s = __builtin_clzll(rem) - 16;
  int e = int(ek) - s;
  if (e <= 0) return ZERO_NUM;
  rem <<= s;
  return Num{uint32_t(rem >> 16) & ~MANTISSA_TOP, uint8_t(e)};
}

Num sin_cos(Num x, bool cosine) {
  x = int_to_real(x);
  // Exponent 0x97 means a magnitude of 2^23 (8388608) or more.
  if (x.e >= 0x97) raise_error(err::ACCURACY_LOST);
  unsigned q;
  Num r = reduce(magnitude(x), PI_4_48, 0x7F, q);
  // q counts eighths of a turn. Cosine is sine two octants on and ignores the sign of x; a
  // negative sine argument is moved half a turn, four octants.
  if (cosine)
    q += 2;
  else if (negative(x))
    q += 4;
  // Odd octants are measured back from their far end, so t stays within 0 to pi/4. For sin 2, q =
  // 2 and t = 0.4292, and the cosine polynomial gives 0.9093.
  Num t = (q & 1) ? real_sub(PI_4, r) : r;
  Num z = real_mul(t, t);
  Num v = ((q & 3) == 1 || (q & 3) == 2) ? poly_eval(z, COS_TABLE)
                                         : real_mul(t, poly_eval(z, SIN_TABLE));
  if ((q & 7) >= 4) v = flip_sign(v);
  return v;
}

// The arc tangent steps on a real.
Num atn_real(Num x) {
  Num ax = magnitude(x);
  Num t;
  int c;
  // All three cases leave t at no more than about tan(pi/8) = 0.4142 in magnitude, where the short
  // polynomial serves; the matching angle is added back below.
  if (real_compare(ax, TAN_PI_8) < 0) {
    t = ax;
    c = 0;
  } else if (real_compare(ax, TAN_3PI_8) < 0) {
    t = real_div(real_sub(ax, ONE_NUM), real_add(ax, ONE_NUM));
    c = 1;
  } else {
    t = real_div(ONE_NUM, ax);
    c = 2;
  }
  Num a = real_mul(t, poly_eval(real_mul(t, t), ATN_TABLE));
  if (c == 1) a = real_add(a, PI_4);
  if (c == 2) a = real_sub(PI_2, a);
  return negative(x) ? flip_sign(a) : a;
}

// One step of the shift register: 32 shifts of the 33-bit R:Q.
uint32_t rnd_step() {
  uint8_t* s = DATA + ws::RND_SEED;
  uint32_t r = uint32_t(s[0]) | uint32_t(s[1]) << 8 | uint32_t(s[2]) << 16 | uint32_t(s[3]) << 24;
  uint32_t q = s[4] & 1u;
  for (int i = 0; i < 32; ++i) {
    // The outgoing top bit must be saved before the shift; the feedback then takes bit 19 of the
    // already shifted word.
    uint32_t t = r >> 31;
    r = (r << 1) | q;
    q = t ^ ((r >> 19) & 1u);
  }
  s[0] = uint8_t(r);
  s[1] = uint8_t(r >> 8);
  s[2] = uint8_t(r >> 16);
  s[3] = uint8_t(r >> 24);
  // Only bit 0 of the fifth byte belongs to the register; its other seven bits are kept.
  s[4] = uint8_t((s[4] & 0xFEu) | q);
  return r;
}

// Reads R without stepping, so RND(0) after RND(1) repeats the same fraction.
uint32_t rnd_word() {
  const uint8_t* s = DATA + ws::RND_SEED;
  return uint32_t(s[0]) | uint32_t(s[1]) << 8 | uint32_t(s[2]) << 16 | uint32_t(s[3]) << 24;
}

// The fraction R' / 2^32, R' being R with its 16-bit halves exchanged.
Num rnd_fraction(uint32_t r) { return unsigned_fraction((r << 16) | (r >> 16)); }

}  // namespace

// The first entry is never tested as the terminator, so a table needs at least two entries and
// must contain an end entry, or the loop runs past it.
Num poly_eval(Num z, const Num* table) {
  Num p = real_mul(z, table[0]);
  for (const Num* a = table + 1;; ++a) {
    p = real_add(p, *a);
    if (a->e & 0x80) return p;
    p = real_mul(p, z);
  }
}

Num fn_abs(Num x) {
  // An integer is negated in two's complement, so -2147483648 comes back unchanged.
  if (x.e == 0) return Num{negative(x) ? 0u - x.w : x.w, 0};
  return magnitude(x);
}

Num fn_sgn(Num x) {
  // Both fields are needed: the real 1 has a zero mantissa word, and a nonzero integer has a zero
  // exponent.
  if (x.w == 0 && x.e == 0) return int_num(0);
  return int_num(negative(x) ? -1 : 1);
}

Num fn_int(Num x) {
  if (x.e == 0) return x;
  bool lost;
  uint32_t m = shift_to_integer(x, lost);
  // Rounds towards minus infinity: -2.5 has magnitude 2 with a lost fraction, giving -3.
  if (negative(x)) return Num{0u - (m + (lost ? 1u : 0u)), 0};
  return Num{m, 0};
}

Num fn_pi() { return PI; }
Num fn_deg(Num x) { return real_mul(int_to_real(x), DEG_PER_RAD); }
Num fn_rad(Num x) { return real_div(int_to_real(x), DEG_PER_RAD); }

Num fn_sqr(Num x) {
  x = int_to_real(x);
  if (negative(x)) raise_error(err::NEGATIVE_ROOT);
  if (x.e == 0) return ZERO_NUM;
  uint32_t m = x.w | MANTISSA_TOP;
  int e = x.e;
  if ((e & 1) == 0) {  // an even exponent: halve the mantissa, its lowest bit lost
    m >>= 1;
    ++e;
  }
  // The exponent is odd here, so the halving is exact. For x = 4, e goes from 130 to 131 and re is
  // 129, the exponent of 2.
  int re = 128 + (e - 129) / 2;
  // Restoring square root of m x 2^32, to 33 bits (32 significant and one
  // more for the rounding).
  unsigned __int128 rad = (unsigned __int128)m << 34;
  uint64_t root = 0, rem = 0;
  for (int i = 32; i >= 0; --i) {
    rem = (rem << 2) | uint64_t((rad >> (2 * i)) & 3);
    // Appending a 1 bit to root changes its square by 4 x root + 1 at this scale, which must fit
    // in the remainder.
    uint64_t trial = (root << 2) | 1;
    root <<= 1;
    if (rem >= trial) {
      rem -= trial;
      root |= 1;
    }
  }
  uint64_t res = (root >> 1) + (root & 1);
  if (res >> 32) {
    res = MANTISSA_TOP;
    ++re;
  }
  return Num{uint32_t(res) & ~MANTISSA_TOP, uint8_t(re)};
}

Num fn_sin(Num x) { return sin_cos(x, false); }
Num fn_cos(Num x) { return sin_cos(x, true); }

Num fn_tan(Num x) {
  Num c = sin_cos(x, true);
  Num s = sin_cos(x, false);
  return real_div(s, c);
}

Num fn_atn(Num x) { return atn_real(int_to_real(x)); }

Num fn_asn(Num x) {
  x = int_to_real(x);
  // An argument beyond 1 in magnitude makes the difference negative, so fn_sqr raises
  // NEGATIVE_ROOT for both ASN and ACS.
  Num s = fn_sqr(real_sub(ONE_NUM, real_mul(x, x)));
  // At x = 1 or -1 the root is zero and the division below would raise an error.
  if (s.e == 0) return negative(x) ? flip_sign(PI_2) : PI_2;
  return atn_real(real_div(x, s));
}

Num fn_acs(Num x) { return real_sub(PI_2, fn_asn(x)); }

Num fn_ln(Num x) {
  x = int_to_real(x);
  if (x.e == 0 || negative(x)) raise_error(err::LOG_RANGE);
  int n = int(x.e) - 0x80;
  Num m{x.w, 0x80};
  // Both words share exponent 0x80 and a clear sign, so they compare as integers. Halving m keeps
  // it near 1: for x = 3, m = 1.5 becomes 0.75 and n becomes 2, giving -0.2877 + 1.3863 = 1.0986.
  if (m.w >= SQRT2.w) {
    m.e = 0x7F;
    ++n;
  }
  Num t = real_div(real_sub(m, ONE_NUM), real_add(m, ONE_NUM));
  Num r = real_mul(t, poly_eval(real_mul(t, t), LN_TABLE));
  if (n != 0) r = real_add(r, real_mul(int_to_real(int_num(n)), LN2));
  return r;
}

Num fn_log(Num x) { return real_mul(fn_ln(x), INV_LN10); }

Num fn_exp(Num x) {
  x = int_to_real(x);
  unsigned k;
  Num r = reduce(magnitude(x), LN2_48, 0x7F, k);
  // A quotient of 128 or more is out of range: the result vanishes for negative x and raises an
  // error for positive x.
  if (k & 0x80) {
    if (negative(x)) return ZERO_NUM;
    raise_error(err::EXP_RANGE);
  }
  Num p = poly_eval(r, EXP_TABLE);  // about e^-r
  Num v;
  int e;
  if (!negative(x)) {
    // Multiplying by 2^k is just an exponent addition. For x = 1, k = 1 and r = 0.3069, so 1/p =
    // 1.3591 doubles to 2.7183.
    v = real_div(ONE_NUM, p);
    e = int(v.e) + int(k);
  } else {
    v = p;
    e = int(v.e) - int(k);
  }
  if (e > 255) raise_error(err::TOO_BIG);
  // Exponent 0 would mark the value as an integer, so anything this small becomes zero.
  if (e <= 0) return ZERO_NUM;
  v.e = uint8_t(e);
  return v;
}

Num fn_rnd() { return Num{rnd_step(), 0}; }

Num fn_rnd_arg(int32_t n) {
  // A negative argument reseeds the register with n itself and Q = 1, so the same n restarts the
  // same sequence.
  if (n < 0) {
    uint8_t* s = DATA + ws::RND_SEED;
    uint32_t r = uint32_t(n);
    s[0] = uint8_t(r);
    s[1] = uint8_t(r >> 8);
    s[2] = uint8_t(r >> 16);
    s[3] = uint8_t(r >> 24);
    s[4] = 1;
    return int_num(n);
  }
  if (n == 0) return rnd_fraction(rnd_word());
  Num f = rnd_fraction(rnd_step());
  if (n == 1) return f;
  // Adding 1 makes the range start at 1: n = 6 with f = 0.5 gives 3 + 1 = 4.
  return int_num(real_to_int(real_mul(int_to_real(int_num(n)), f)) + 1);
}

}  // namespace kry
