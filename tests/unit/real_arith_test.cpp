// The operator routines: integer fast paths and their real fallbacks, the
// guard-word rounding of add, subtract, multiply and divide, DIV and MOD,
// powers and comparisons.
#include <random>

#include "num_test_util.h"
#include "basic/numbers/real_arith.h"

namespace kry {
namespace {
using namespace numtest;

Num op(uint8_t code, Num a, Num b) { return apply_operator(code, a, b); }
Num I(int32_t v) { return int_num(v); }

TEST(RealArith, GuardWordRounding) {
  // 0.1 + 0.2 lands just above 0.3 and prints as 0.3.
  Num s = op(opcode::ADD, lit("0.1"), lit("0.2"));
  EXPECT_EQ(hex5(s), "9A 99 99 19 7E");
  EXPECT_EQ(fmt(s), "0.3");
  // 1/3*3 is exactly 1.0.
  EXPECT_EQ(hex5(op(opcode::MUL, op(opcode::FDIV, I(1), I(3)), I(3))), "00 00 00 00 80");
  // Guard exactly half-way: the lowest bit is set, no increment. 1 + 2^-32
  // has guard 0x8000 below the 32-bit mantissa of 1.0.
  Num half_ulp = real_of(0, 0, 0, 0, 0x80 - 32);
  EXPECT_EQ(hex5(real_add(real_of(0, 0, 0, 0, 0x80), half_ulp)), "01 00 00 00 80");
  EXPECT_EQ(hex5(real_add(real_of(1, 0, 0, 0, 0x80), half_ulp)), "01 00 00 00 80");
  // Just above half: increments; the carry out of bit 31 gives the next power of two.
  Num above_half = real_of(0, 0, 0x80, 0, 0x80 - 32);  // 2^-32 x (1 + 2^-8)
  EXPECT_EQ(hex5(real_add(real_of(0xFF, 0xFF, 0xFF, 0x7F, 0x80), above_half)), "00 00 00 00 81");
  // Bits below the guard are lost before the sum: 1 + 2^-49 stays 1.0.
  EXPECT_EQ(hex5(real_add(real_of(0, 0, 0, 0, 0x80), real_of(0, 0, 0, 0, 0x80 - 49))),
            "00 00 00 00 80");
}

TEST(RealArith, SubtractionNormalisesAndCancels) {
  Num one = real_of(0, 0, 0, 0, 0x80);
  EXPECT_EQ(real_sub(one, one), ZERO_NUM);
  EXPECT_EQ(op(opcode::SUB, lit("2.5"), lit("2.5")), ZERO_NUM);
  EXPECT_EQ(fmt(real_sub(lit("0.5"), lit("1.5"))), "-1");
  EXPECT_EQ(real_sub(ZERO_NUM, lit("2.5")), lit("-2.5"));
  EXPECT_EQ(real_sub(lit("2.5"), ZERO_NUM), lit("2.5"));
  // A difference whose exponent would drop to 0 while normalising is zero.
  Num tiny = real_of(1, 0, 0, 0, 1), tiny2 = real_of(0, 0, 0, 0, 1);
  EXPECT_EQ(real_sub(tiny, tiny2), ZERO_NUM);
  EXPECT_EQ(hex5(real_sub(real_of(0, 0, 0, 0, 2), real_of(0, 0, 0, 0, 1))), "00 00 00 00 01");
}

TEST(RealArith, ExponentLimits) {
  EXPECT_EQ(error_of([] { op(opcode::MUL, lit("1E38"), I(10)); }), err::TOO_BIG);
  EXPECT_EQ(op(opcode::FDIV, lit("1E-38"), I(10)), ZERO_NUM);
  EXPECT_EQ(op(opcode::MUL, lit("1E-20"), lit("1E-20")), ZERO_NUM);
  EXPECT_EQ(error_of([] { op(opcode::ADD, lit("3E38"), lit("3E38")); }), err::TOO_BIG);
  EXPECT_EQ(error_of([] { op(opcode::FDIV, lit("1E30"), lit("1E-30")); }), err::TOO_BIG);
  EXPECT_EQ(error_of([] { op(opcode::FDIV, I(1), I(0)); }), err::DIVISION_BY_ZERO);
  EXPECT_EQ(error_of([] { op(opcode::FDIV, lit("1.5"), ZERO_NUM); }), err::DIVISION_BY_ZERO);
  EXPECT_EQ(op(opcode::FDIV, I(0), I(7)), ZERO_NUM);
}

TEST(IntegerArith, OverflowFallsBackToExactReals) {
  struct Case {
    uint8_t code;
    int32_t a, b;
    const char* bytes;
  } cases[] = {
      {opcode::ADD, INT32_MAX, 1, "00 00 00 00 9F"},          // 2147483648.0
      {opcode::SUB, -INT32_MAX, 1, "00 00 00 80 00"},         // the integer -2147483648
      {opcode::SUB, INT32_MIN, 1, "01 00 00 80 9F"},          // -2147483649.0
      {opcode::MUL, INT32_MIN, 1, "00 00 00 80 9F"},          // a real, never the integer
      {opcode::MUL, 65536, -32768, "00 00 00 80 9F"},
      {opcode::MUL, -65536, 32768, "00 00 00 80 9F"},
      {opcode::MUL, 46341, 46341, "19 12 00 00 9F"},          // 2147488281 exactly
      {opcode::MUL, 46340, 46340, "10 A8 FE 7F 00"},          // 2147395600, still integer
      // The real product keeps the top 32 bits without rounding.
      {opcode::MUL, INT32_MAX, INT32_MAX, "FC FF FF 7F BD"},
      {opcode::MUL, -3, 7, "EB FF FF FF 00"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(hex5(op(c.code, I(c.a), I(c.b))), c.bytes) << int(c.code) << " " << c.a << " " << c.b;
}

TEST(IntegerArith, DivModAndBitwise) {
  struct Case {
    Num a, b;
    int32_t div, mod;
  } cases[] = {
      {I(7), I(2), 3, 1},
      {I(-7), I(2), -3, -1},
      {I(7), I(-2), -3, 1},
      {I(INT32_MIN), I(-1), INT32_MIN, 0},
      {I(INT32_MIN), I(1), INT32_MIN, 0},
      {lit("7.9"), I(2), 3, 1},
      {lit("5.5"), I(2), 2, 1},
      {lit("-0.5"), I(1), 0, 0},
      // A zero divisor: every quotient bit 1, the dividend as remainder.
      {I(5), I(0), -1, 5},
      {I(-5), I(0), 1, -5},
      {I(0), I(0), -1, 0},
      {I(INT32_MIN), I(0), 1, INT32_MIN},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(op(opcode::DIV, c.a, c.b), I(c.div)) << hex5(c.a) << " DIV " << hex5(c.b);
    EXPECT_EQ(op(opcode::MOD, c.a, c.b), I(c.mod)) << hex5(c.a) << " MOD " << hex5(c.b);
  }
  EXPECT_EQ(error_of([] { op(opcode::DIV, lit("1E10"), I(3)); }), err::TOO_BIG);
  EXPECT_EQ(error_of([] { op(opcode::AND, lit("2147483648"), I(3)); }), err::TOO_BIG);
  EXPECT_EQ(op(opcode::AND, I(12), I(10)), I(8));
  EXPECT_EQ(op(opcode::OR, I(12), I(10)), I(14));
  EXPECT_EQ(op(opcode::EOR, I(12), I(10)), I(6));
  EXPECT_EQ(op(opcode::AND, lit("15.7"), I(-2)), I(14));
  EXPECT_EQ(op(opcode::EOR, TRUE_NUM, FALSE_NUM), TRUE_NUM);
}

TEST(RealArith, Comparisons) {
  struct Case {
    Num a, b;
    int sign;
  } cases[] = {
      {I(-1), I(1), -1},           {I(INT32_MIN), I(INT32_MAX), -1},
      {lit("0.5"), I(0), 1},       {lit("-0.5"), I(0), -1},
      {lit("-2.5"), lit("-1.5"), -1}, {lit("1E10"), lit("1E9"), 1},
      {I(3), lit("3.0"), 0},       {lit("2147483648"), I(INT32_MAX), 1},
      {lit("-1E-30"), lit("1E-30"), -1},
  };
  const uint8_t codes[] = {opcode::LT, opcode::EQ, opcode::GT, opcode::LE, opcode::NE, opcode::GE};
  for (const Case& c : cases) {
    EXPECT_EQ(num_compare(c.a, c.b), c.sign) << hex5(c.a) << " " << hex5(c.b);
    EXPECT_EQ(num_compare(c.b, c.a), -c.sign);
    bool want[] = {c.sign < 0, c.sign == 0, c.sign > 0, c.sign <= 0, c.sign != 0, c.sign >= 0};
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(op(codes[i], c.a, c.b), want[i] ? TRUE_NUM : FALSE_NUM) << i << " " << hex5(c.a);
  }
}

TEST(Power, WholeAndGeneralExponents) {
  struct Case {
    Num x, y;
    const char* bytes;
  } cases[] = {
      {op(opcode::POW, I(2), I(3)), I(2), "40 00 00 00 00"},  // 2^3^2 = (2^3)^2
      {I(2), I(-2), "00 00 00 00 7E"},                         // 0.25
      {I(0), I(0), "01 00 00 00 00"},
      {lit("0.0"), I(0), "01 00 00 00 00"},
      {lit("2.5"), lit("0.0"), "01 00 00 00 00"},
      {I(2), I(31), "00 00 00 00 9F"},                         // 2147483648.0
      {I(-2), I(3), "F8 FF FF FF 00"},                         // the integer -8
      {I(-2), I(31), "00 00 00 80 9F"},
      {lit("1.5"), I(2), "00 00 00 10 81"},                    // 2.25 exactly
      {I(3), lit("2.0"), "00 00 00 10 83"},                    // a real whole exponent: 9.0
      {lit("1E-20"), I(2), "00 00 00 00 00"},
      {I(10), I(9), "00 CA 9A 3B 00"},
  };
  for (const Case& c : cases) EXPECT_EQ(hex5(op(opcode::POW, c.x, c.y)), c.bytes) << hex5(c.x) << "^" << hex5(c.y);
  EXPECT_EQ(fmt(op(opcode::POW, I(2), lit("0.5"))), "1.41421356");
  EXPECT_EQ(error_of([] { op(opcode::POW, I(-8), op(opcode::FDIV, I(1), I(3))); }), err::LOG_RANGE);
  EXPECT_EQ(error_of([] { op(opcode::POW, I(0), lit("0.5")); }), err::LOG_RANGE);
  EXPECT_EQ(error_of([] { op(opcode::POW, I(0), I(-1)); }), err::DIVISION_BY_ZERO);
  EXPECT_EQ(error_of([] { op(opcode::POW, I(10), lit("40.5")); }), err::EXP_RANGE);
  EXPECT_EQ(error_of([] { op(opcode::POW, I(10), I(39)); }), err::TOO_BIG);
  // An exponent of 2^31 or more takes the logarithmic route: 1^y = EXP(0) = 1.0.
  EXPECT_EQ(hex5(op(opcode::POW, I(1), lit("3E9"))), "00 00 00 00 80");
}

// ---- properties against an exact reference ----

struct Unpacked {
  bool neg;
  uint64_t m;  // with the leading 1
  int e;
};
Unpacked unpack(Num n) { return {(n.w >> 31) != 0, uint64_t(n.w | 0x80000000u), int(n.e)}; }

// The exact value v x 2^scale (v > 0) rounded to a five-byte real: the top 32
// bits are the mantissa, the next 16 the guard word, anything further down is
// ignored.
Num reference_round(bool neg, unsigned __int128 v, int scale) {
  if (v == 0) return ZERO_NUM;
  int top = 127;
  while (!((v >> top) & 1)) --top;
  int low = top - 47;
  uint64_t x48 = low >= 0 ? uint64_t(v >> low) : uint64_t(v << -low);
  uint64_t m = x48 >> 16, g = x48 & 0xFFFF;
  int e = top + scale + 128;
  if (g > 0x8000) ++m;
  if (g == 0x8000) m |= 1;
  if (m >> 32) {
    m >>= 1;
    ++e;
  }
  if (e <= 0) return ZERO_NUM;
  EXPECT_LE(e, 255);
  uint32_t w = uint32_t(m);
  return Num{neg ? w : (w & 0x7FFFFFFFu), uint8_t(e)};
}

Num random_real(std::mt19937_64& rng, int lo, int hi) {
  uint64_t r = rng();
  uint32_t w = uint32_t(r);
  switch (r >> 60) {  // favour mantissas with long runs of ones or zeros
    case 0: w |= 0x7FFFFF00u; break;
    case 1: w &= 0x800000FFu; break;
    default: break;
  }
  return Num{w, uint8_t(lo + int((r >> 32) % unsigned(hi - lo + 1)))};
}

TEST(RealArithProperty, AddAndSubtractMatchExactReference) {
  std::mt19937_64 rng(2024);
  for (int i = 0; i < 300000; ++i) {
    Num a = random_real(rng, 0x70, 0x90), b = random_real(rng, 0x70, 0x90);
    if (i % 3 == 0) b.e = uint8_t(a.e - int(rng() % 3));  // close exponents: cancellation
    bool sub = i & 1;
    Num got = sub ? real_sub(a, b) : real_add(a, b);
    Unpacked x = unpack(a), y = unpack(b);
    if (sub) y.neg = !y.neg;
    if (x.e > y.e) std::swap(x, y);
    // The smaller operand is cut to the 16 guard bits below the larger's
    // mantissa; the sum of the two is then exact.
    int d = y.e - x.e;
    unsigned __int128 big = (unsigned __int128)y.m << 16;
    unsigned __int128 small = d >= 48 ? 0 : ((unsigned __int128)x.m << 16) >> d;
    int scale = y.e - 175;
    Num want;
    if (x.neg == y.neg)
      want = reference_round(y.neg, big + small, scale);
    else if (big >= small)
      want = reference_round(y.neg, big - small, scale);
    else
      want = reference_round(x.neg, small - big, scale);
    ASSERT_EQ(got, want) << hex5(a) << (sub ? " - " : " + ") << hex5(b);
    // The comparison agrees with the sign of the difference.
    if (sub) {
      int c = real_compare(a, b);
      ASSERT_EQ(c, got.e == 0 ? 0 : ((got.w >> 31) ? -1 : 1)) << hex5(a) << " " << hex5(b);
    }
  }
}

TEST(RealArithProperty, MultiplyMatchesExactReference) {
  std::mt19937_64 rng(77);
  for (int i = 0; i < 300000; ++i) {
    Num a = random_real(rng, 0x50, 0xB0), b = random_real(rng, 0x50, 0xB0);
    Unpacked x = unpack(a), y = unpack(b);
    Num want = reference_round(x.neg != y.neg, (unsigned __int128)x.m * y.m, x.e + y.e - 318);
    ASSERT_EQ(real_mul(a, b), want) << hex5(a) << " * " << hex5(b);
  }
}

TEST(RealArithProperty, DivisionIsWithinTheRoundingRule) {
  std::mt19937_64 rng(5);
  for (int i = 0; i < 200000; ++i) {
    Num a = random_real(rng, 0x60, 0xA0), b = random_real(rng, 0x60, 0xA0);
    Num q = real_div(a, b);
    Unpacked x = unpack(a), y = unpack(b);
    ASSERT_EQ((q.w >> 31) != 0, x.neg != y.neg);
    // Exact quotient to 32 bits: floor(mx x 2^s / my) with s making it 32 bits.
    int s = x.m >= y.m ? 31 : 32;
    unsigned __int128 num = (unsigned __int128)x.m << s;
    uint64_t fl = uint64_t(num / y.m), rem = uint64_t(num % y.m);
    ASSERT_EQ(int(q.e), x.e - y.e + 128 - (s - 31));
    uint64_t got = q.w | 0x80000000u;
    // The remainder against half the divisor decides, up to the precision of
    // the top 16 bits the rule compares.
    if (2 * rem + (2u << 16) < y.m)
      ASSERT_EQ(got, fl) << hex5(a) << " / " << hex5(b);
    else if (2 * rem > y.m + (2u << 16))
      ASSERT_EQ(got, fl + 1) << hex5(a) << " / " << hex5(b);
    else
      ASSERT_TRUE(got == fl || got == fl + 1 || got == (fl | 1)) << hex5(a) << " / " << hex5(b);
  }
}

TEST(IntegerArithProperty, IntegerResultsStayIntegersAndMatchWideArithmetic) {
  std::mt19937_64 rng(11);
  for (int i = 0; i < 200000; ++i) {
    int32_t a = int32_t(rng()) >> (rng() % 32), b = int32_t(rng()) >> (rng() % 32);
    int64_t s = int64_t(a) + b, d = int64_t(a) - b, p = int64_t(a) * b;
    Num rs = op(opcode::ADD, I(a), I(b)), rd = op(opcode::SUB, I(a), I(b)), rp = op(opcode::MUL, I(a), I(b));
    ASSERT_EQ(rs.e == 0, s >= INT32_MIN && s <= INT32_MAX);
    ASSERT_EQ(to_double(rs), double(s));  // 33 bits: exact either way
    ASSERT_EQ(to_double(rd), double(d));
    ASSERT_EQ(rp.e == 0, p > INT32_MIN && p <= INT32_MAX) << a << "*" << b;
    // The real product is the exact one truncated to 32 bits.
    if (rp.e) {
      uint64_t mag = p < 0 ? uint64_t(-p) : uint64_t(p);
      int sh = __builtin_clzll(mag);
      uint64_t trunc = (mag >> (32 - sh)) << (32 - sh);
      ASSERT_EQ(std::fabs(to_double(rp)), double(trunc)) << a << "*" << b;
    }
    if (b != 0) {
      ASSERT_EQ(op(opcode::DIV, I(a), I(b)), I(int32_t(int64_t(a) / b)));
      ASSERT_EQ(op(opcode::MOD, I(a), I(b)), I(int32_t(int64_t(a) % b)));
    }
  }
}

}  // namespace
}  // namespace kry
