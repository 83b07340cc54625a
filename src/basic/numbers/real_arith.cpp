// The real arithmetic core (32-bit mantissas with a 16-bit guard word) and the
// operator routines of the numeric slots.
#include "basic/numbers/real_arith.h"
#include "basic/numbers/real_core.h"

#include "basic/runtime/errors.h"
#include "basic/numbers/numeric_functions.h"

namespace kry {

namespace {


inline Num to_bool(bool b) { return b ? TRUE_NUM : FALSE_NUM; }
inline int32_t sw(Num n) { return int32_t(n.w); }

}  // namespace

Num real_div(Num a, Num b) {
  if (b.e == 0) raise_error(err::DIVISION_BY_ZERO);
  if (a.e == 0) return ZERO_NUM;
  bool neg = ((a.w ^ b.w) >> 31) != 0;
  uint64_t r = a.w | MANTISSA_TOP;
  uint32_t d = b.w | MANTISSA_TOP;
  int e = int(a.e) - int(b.e) + 128;
  if (r < d) {  // the first quotient bit would be 0: one more step
    r <<= 1;
    --e;
  }
  // 32 steps of restoring division give exactly the floor quotient and its
  // remainder.
  uint64_t num = r << 31;
  uint32_t q = uint32_t(num / d);
  uint32_t rem = uint32_t(num % d);
  uint32_t rt = rem >> 16, half = (d >> 16) >> 1;
  if (rt > half) {
    if (++q == 0) {
      q = MANTISSA_TOP;
      ++e;
    }
  } else if (rt == half) {
    q |= 1;
  }
  if (e > 255) raise_error(err::TOO_BIG);
  if (e <= 0) return ZERO_NUM;
  return Num{neg ? q : (q & ~MANTISSA_TOP), uint8_t(e)};
}

int real_compare(Num a, Num b) {
  bool na = (a.w >> 31) != 0, nb = (b.w >> 31) != 0;
  if (na != nb) return na ? -1 : 1;
  uint64_t ka = uint64_t(a.e) << 32 | (a.w & ~MANTISSA_TOP);
  uint64_t kb = uint64_t(b.e) << 32 | (b.w & ~MANTISSA_TOP);
  int c = ka < kb ? -1 : (ka > kb ? 1 : 0);
  return na ? -c : c;
}

// ---- integer versions ----

namespace {

Num int_add(Num a, Num b) {
  int32_t r;
  if (__builtin_add_overflow(sw(a), sw(b), &r)) return real_add(int_to_real(a), int_to_real(b));
  return int_num(r);
}

Num int_sub(Num a, Num b) {
  int32_t r;
  if (__builtin_sub_overflow(sw(a), sw(b), &r)) return real_sub(int_to_real(a), int_to_real(b));
  return int_num(r);
}

Num int_mul(Num a, Num b) {
  int64_t p = int64_t(sw(a)) * int64_t(sw(b));
  if (p > -2147483648LL && p < 2147483648LL) return int_num(int32_t(p));
  // The magnitude is 2^31 or more: a real, shifted until bit 63 is set, the
  // bits below the top 32 discarded without rounding.
  bool neg = p < 0;
  uint64_t m = neg ? 0 - uint64_t(p) : uint64_t(p);
  int s = __builtin_clzll(m);
  m <<= s;
  uint32_t w = uint32_t(m >> 32);
  return Num{neg ? w : (w & ~MANTISSA_TOP), uint8_t(191 - s)};
}

inline uint32_t magnitude(int32_t v) { return v < 0 ? 0u - uint32_t(v) : uint32_t(v); }

// Unsigned restoring division; a zero divisor gives all quotient bits 1 and
// leaves the dividend as the remainder.
inline void divide(uint32_t a, uint32_t b, uint32_t& q, uint32_t& r) {
  if (b == 0) {
    q = 0xFFFFFFFFu;
    r = a;
  } else {
    q = a / b;
    r = a % b;
  }
}

Num int_div(Num a, Num b) {
  uint32_t q, r;
  divide(magnitude(sw(a)), magnitude(sw(b)), q, r);
  return Num{((a.w ^ b.w) >> 31) ? 0u - q : q, 0};
}

Num int_mod(Num a, Num b) {
  uint32_t q, r;
  divide(magnitude(sw(a)), magnitude(sw(b)), q, r);
  return Num{(a.w >> 31) ? 0u - r : r, 0};
}

Num int_and(Num a, Num b) { return Num{a.w & b.w, 0}; }
Num int_or(Num a, Num b) { return Num{a.w | b.w, 0}; }
Num int_eor(Num a, Num b) { return Num{a.w ^ b.w, 0}; }
Num int_le(Num a, Num b) { return to_bool(sw(a) <= sw(b)); }
Num int_ne(Num a, Num b) { return to_bool(a.w != b.w); }
Num int_ge(Num a, Num b) { return to_bool(sw(a) >= sw(b)); }
Num int_lt(Num a, Num b) { return to_bool(sw(a) < sw(b)); }
Num int_eq(Num a, Num b) { return to_bool(a.w == b.w); }
Num int_gt(Num a, Num b) { return to_bool(sw(a) > sw(b)); }

// * dispatched as the operator does: integer while both are integers.
inline Num mul_dispatch(Num a, Num b) {
  if ((a.e | b.e) == 0) return int_mul(a, b);
  return real_mul(int_to_real(a), int_to_real(b));
}

// x ^ n for a whole n, by the left-to-right binary method.
Num whole_power(Num x, int32_t n) {
  if (n == 0) return int_num(1);
  uint32_t u = uint32_t(n);
  if (n < 0) {
    x = real_div(ONE_NUM, int_to_real(x));
    u = 0u - u;
  }
  int top = 31 - __builtin_clz(u);
  Num r = x;
  for (int i = top - 1; i >= 0; --i) {
    r = mul_dispatch(r, r);
    if ((u >> i) & 1) r = mul_dispatch(r, x);
  }
  return r;
}

Num int_pow(Num a, Num b) { return whole_power(a, sw(b)); }
Num int_fdiv(Num a, Num b) { return real_div(int_to_real(a), int_to_real(b)); }

// ---- real versions (both operands already reals or zero) ----

inline Num as_int(Num n) { return int_num(real_to_int(n)); }
Num r_and(Num a, Num b) { return int_and(as_int(a), as_int(b)); }
Num r_div(Num a, Num b) { return int_div(as_int(a), as_int(b)); }
Num r_eor(Num a, Num b) { return int_eor(as_int(a), as_int(b)); }
Num r_mod(Num a, Num b) { return int_mod(as_int(a), as_int(b)); }
Num r_or(Num a, Num b) { return int_or(as_int(a), as_int(b)); }
Num r_le(Num a, Num b) { return to_bool(real_compare(a, b) <= 0); }
Num r_ne(Num a, Num b) { return to_bool(real_compare(a, b) != 0); }
Num r_ge(Num a, Num b) { return to_bool(real_compare(a, b) >= 0); }
Num r_lt(Num a, Num b) { return to_bool(real_compare(a, b) < 0); }
Num r_eq(Num a, Num b) { return to_bool(real_compare(a, b) == 0); }
Num r_gt(Num a, Num b) { return to_bool(real_compare(a, b) > 0); }

Num r_pow(Num a, Num b) {
  // A whole exponent below 2^31 in magnitude takes the integer power.
  if (b.e == 0) return whole_power(a, 0);
  if (b.e < 159) {
    bool lost;
    uint32_t n = shift_to_integer(b, lost);
    if (!lost) return whole_power(a, int32_t((b.w >> 31) ? 0u - n : n));
  }
  return fn_exp(real_mul(fn_ln(a), b));
}

}  // namespace

const NumOp OPERATOR_SLOTS[32] = {
    int_and, int_div, int_eor, int_mod, int_or,  int_le,  int_ne,   int_ge,
    int_lt,  int_eq,  int_mul, int_add, int_gt,  int_sub, int_pow,  int_fdiv,
    r_and,   r_div,   r_eor,   r_mod,   r_or,    r_le,    r_ne,     r_ge,
    r_lt,    r_eq,    real_mul, real_add, r_gt,  real_sub, r_pow,   real_div,
};

Num num_add(Num a, Num b) {
  if ((a.e | b.e) == 0) return int_add(a, b);
  return real_add(int_to_real(a), int_to_real(b));
}

int num_compare(Num a, Num b) {
  if ((a.e | b.e) == 0) return sw(a) < sw(b) ? -1 : (sw(a) > sw(b) ? 1 : 0);
  return real_compare(int_to_real(a), int_to_real(b));
}

}  // namespace kry
