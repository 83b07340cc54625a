// The numeric functions: stated values printed under @% = &90A, exact
// results, errors, agreement with the host's functions within a stated
// tolerance, and RND's shift register.
#include <random>

#include "basic/runtime/workspace.h"
#include "num_test_util.h"
#include "basic/numbers/numeric_functions.h"
#include "basic/numbers/real_arith.h"

namespace kry {
namespace {
using namespace numtest;

using Fn = Num (*)(Num);

// The texts pin the functions' own last digits, not always the true ones: LN(2) would round to
// 0.693147181. A more exact function or a changed formatter can therefore break a row.
TEST(NumericFunctions, PrintedValues) {
  struct Case {
    Fn f;
    Num x;
    const char* text;
    // Rows without a fourth member print up to nine digits. 40A and 30A ask for four and three, so
    // those rows fix only the leading digits.
    uint32_t format = 0x90A;
  } cases[] = {
      {fn_sqr, lit("2"), "1.41421356"},
      {fn_ln, lit("2"), "0.69314718"},  // the x10 shortcut of the output drops the last digit
      {fn_exp, lit("1"), "2.71828183"},
      {fn_exp, lit("88.7"), "3.326E38", 0x40A},
      {fn_exp, lit("-88"), "6.05E-39", 0x30A},
      {fn_sin, fn_pi(), "2.33E-10", 0x30A},
      {fn_atn, lit("1"), "0.785398163"},
      {fn_asn, lit("1"), "1.57079633"},
      {fn_acs, lit("0"), "1.57079633"},
      {fn_acs, lit("-1"), "3.14159265"},
      {fn_atn, lit("-1E10"), "-1.57079633"},
      {fn_rad, lit("180"), "3.14159265"},
      {fn_deg, fn_pi(), "180"},
      {fn_sin, lit("8388607"), "0.992345095"},  // allowed; sin is 0.99234509377
  };
  for (const Case& c : cases) EXPECT_EQ(fmt(c.f(c.x), c.format), c.text) << hex5(c.x);
  EXPECT_EQ(fmt(fn_pi()), "3.14159265");
}

// Comparing bytes tells the integer 1 from the real 1.0: SGN and INT give integers, EXP(0) a real.
// INT rounds down, so -1E-30 gives -1, where real_to_int would give 0. ABS leaves the integer
// INT32_MIN unchanged, but turns the real of that value into 2^31.
TEST(NumericFunctions, ExactResults) {
  struct Case {
    Fn f;
    Num x;
    const char* bytes;
  } cases[] = {
      {fn_sqr, lit("4"), "00 00 00 00 81"},       {fn_sqr, lit("0.25"), "00 00 00 00 7F"},
      {fn_sqr, lit("0"), "00 00 00 00 00"},       {fn_sqr, lit("6.25"), "00 00 00 20 81"},
      {fn_ln, lit("1"), "00 00 00 00 00"},        {fn_log, lit("100"), "00 00 00 00 81"},
      {fn_log, lit("1000"), "00 00 00 40 81"},    {fn_exp, lit("0"), "00 00 00 00 80"},
      {fn_exp, lit("-89"), "00 00 00 00 00"},     {fn_sin, lit("0"), "00 00 00 00 00"},
      {fn_cos, lit("0"), "00 00 00 00 80"},       {fn_cos, fn_pi(), "00 00 00 80 80"},
      {fn_acs, lit("1"), "00 00 00 00 00"},       {fn_atn, lit("0"), "00 00 00 00 00"},
      {fn_asn, lit("0"), "00 00 00 00 00"},       {fn_deg, fn_pi(), "00 00 00 34 87"},
      {fn_int, lit("-1.5"), "FE FF FF FF 00"},    {fn_int, lit("1.5"), "01 00 00 00 00"},
      {fn_int, lit("-0.5"), "FF FF FF FF 00"},    {fn_int, lit("-1E-30"), "FF FF FF FF 00"},
      {fn_int, lit("2147483647.5"), "FF FF FF 7F 00"}, {fn_int, lit("-7"), "F9 FF FF FF 00"},
      {fn_int, lit("-3.0"), "FD FF FF FF 00"},    {fn_int, lit("1E-30"), "00 00 00 00 00"},
      {fn_abs, int_num(INT32_MIN), "00 00 00 80 00"}, {fn_abs, lit("-2147483648"), "00 00 00 00 9F"},
      {fn_abs, lit("-2.5"), "00 00 00 20 81"},    {fn_abs, lit("-3"), "03 00 00 00 00"},
      {fn_sgn, lit("-0.001"), "FF FF FF FF 00"},  {fn_sgn, lit("0"), "00 00 00 00 00"},
      {fn_sgn, lit("1E-30"), "01 00 00 00 00"},   {fn_sgn, int_num(INT32_MIN), "FF FF FF FF 00"},
  };
  for (const Case& c : cases) EXPECT_EQ(hex5(c.f(c.x)), c.bytes) << hex5(c.x);
}

// Several rows sit just past a limit. Reals end below 2^128, whose logarithm is about 88.72, so
// EXP takes 88.7 and refuses 88.8. SIN takes 8388607 and refuses 2^23. INT(-2147483648.5) would be
// -2147483649, one below the integer range.
TEST(NumericFunctions, Errors) {
  struct Case {
    Fn f;
    const char* x;
    int error;
  } cases[] = {
      {fn_sqr, "-1", err::NEGATIVE_ROOT},      {fn_ln, "0", err::LOG_RANGE},
      {fn_ln, "-2", err::LOG_RANGE},           {fn_log, "0", err::LOG_RANGE},
      {fn_exp, "88.8", err::EXP_RANGE},        {fn_exp, "1E30", err::EXP_RANGE},
      {fn_sin, "8388608", err::ACCURACY_LOST}, {fn_cos, "-1E10", err::ACCURACY_LOST},
      {fn_tan, "8388608", err::ACCURACY_LOST}, {fn_asn, "1.1", err::NEGATIVE_ROOT},
      {fn_acs, "-1.1", err::NEGATIVE_ROOT},    {fn_int, "-2147483648.5", err::TOO_BIG},
      {fn_int, "2147483648", err::TOO_BIG},    {fn_deg, "1E37", err::TOO_BIG},
  };
  for (const Case& c : cases) EXPECT_EQ(error_of([&] { c.f(lit(c.x)); }), c.error) << c.x;
  // A result too small for a real becomes zero, so a hugely negative argument is no error.
  EXPECT_EQ(fn_exp(lit("-1E30")), ZERO_NUM);
}

// Against the host's functions over a range, within a stated relative or
// absolute tolerance.
TEST(NumericFunctions, AgreeWithHostWithinTolerance) {
  // One generator with a fixed seed serves all the cases in turn, so adding a case or changing the
  // loop count changes the arguments of those after it.
  std::mt19937_64 rng(3);
  std::uniform_real_distribution<double> u(-1, 1);
  auto real = [](double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.9E", v);
    return lit(buf);
  };
  struct Case {
    Fn f;
    double (*h)(double);
    // The two tolerances are added. Near x = 1 the logarithms approach zero and the relative part
    // vanishes, leaving only the absolute part as room.
    double lo, hi, abs_tol, rel_tol;
  } cases[] = {
      {fn_sin, std::sin, -100, 100, 2e-9, 0},      {fn_cos, std::cos, -100, 100, 2e-9, 0},
      {fn_sin, std::sin, -8e6, 8e6, 2e-8, 0},      {fn_tan, std::tan, -1.5, 1.5, 0, 2e-8},
      {fn_atn, std::atan, -50, 50, 2e-9, 0},       {fn_asn, std::asin, -0.999, 0.999, 3e-9, 0},
      {fn_acs, std::acos, -0.999, 0.999, 3e-9, 0}, {fn_exp, std::exp, -80, 80, 0, 5e-9},
      {fn_ln, std::log, 1e-6, 1e6, 2e-9, 5e-10},   {fn_log, std::log10, 1e-6, 1e6, 2e-9, 5e-10},
      {fn_sqr, std::sqrt, 0, 1e6, 0, 1e-9},
  };
  for (const Case& c : cases) {
    for (int i = 0; i < 3000; ++i) {
      double v = c.lo + (c.hi - c.lo) * (u(rng) + 1) / 2;
      Num x = real(v);
      // The host gets the value that x really holds, not v, so the rounding in the text and in its
      // reading is not charged to the function.
      double xv = to_double(x), want = c.h(xv), got = to_double(c.f(x));
      double tol = c.abs_tol + c.rel_tol * std::fabs(want);
      ASSERT_NEAR(got, want, tol) << hex5(x) << " " << xv;
    }
  }
}

TEST(NumericFunctions, SqrIsTheRoundedRootOfTheMantissa) {
  std::mt19937_64 rng(8);
  for (int i = 0; i < 100000; ++i) {
    uint64_t r = rng();
    // Clearing bit 31 keeps x positive, and the exponent byte is never 0, so SQR gets neither a
    // negative number nor an integer.
    Num x{uint32_t(r) & 0x7FFFFFFFu, uint8_t(1 + (r >> 32) % 255)};
    Num s = fn_sqr(x);
    // Odd exponent: the root of m x 2^32; even: of (m >> 1) x 2^32; then one
    // more bit decides the rounding.
    uint64_t m = x.w | 0x80000000u;
    // The power of two left outside the root must be even, so an even exponent byte passes one
    // factor of 2 on from the mantissa.
    if ((x.e & 1) == 0) m >>= 1;
    // Shifting by 34 instead of 32 multiplies the root by 2, which supplies the rounding bit. For
    // 1.0, m is 2^30, rad is 2^64 and lo ends at 2^32, so want is 2^31, the mantissa of 1.0.
    unsigned __int128 rad = (unsigned __int128)m << 34;
    uint64_t lo = 0, hi = 1ull << 33;  // floor square root by bisection
    // lo squared stays at or below rad and hi squared above it, as rad is below 2^66. The squares
    // pass 64 bits, hence the wide product.
    while (hi - lo > 1) {
      uint64_t mid = (lo + hi) / 2;
      if ((unsigned __int128)mid * mid <= rad) lo = mid; else hi = mid;
    }
    uint64_t want = (lo >> 1) + (lo & 1);
    ASSERT_EQ(uint64_t(s.w | 0x80000000u), want) << hex5(x);
  }
}

// The seed lies in the shared workspace and outlives a test, so each test sets it or reseeds
// before relying on it.
class Rnd : public ::testing::Test {
 protected:
  uint8_t* seed = DATA + ws::RND_SEED;
  void set(std::initializer_list<uint8_t> b) {
    int i = 0;
    for (uint8_t v : b) seed[i++] = v;
  }
  std::string bytes() { return hex5(from_bytes(seed)); }
};

// With no bit set, the feedback has nothing to bring in, so the register stays at zero. RND(6)
// counts from 1, so it gives 1 here.
TEST_F(Rnd, ZeroSeedStaysZero) {
  set({0, 0, 0, 0, 0});
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(fn_rnd(), int_num(0));
    EXPECT_EQ(fn_rnd_arg(1), ZERO_NUM);
  }
  EXPECT_EQ(fn_rnd_arg(6), int_num(1));
}

TEST_F(Rnd, NegativeArgumentReseeds) {
  set({1, 2, 3, 4, 0xFE});
  EXPECT_EQ(fn_rnd_arg(-5), int_num(-5));
  // Reseeding stores the integer low byte first, FFFFFFFB for -5, and replaces byte 4 whole: FE
  // becomes 01. An ordinary step changes only bit 0 of that byte.
  EXPECT_EQ(bytes(), "FB FF FF FF 01");
}

TEST_F(Rnd, ShiftRegisterStep) {
  // One step is 32 shifts of the 33-bit register (R in bits 0-31, Q in bit
  // 32), modelled here on a single 64-bit word.
  set({1, 0, 0, 0, 0xA0});
  uint64_t s = 1;  // bits 0-31 R, bit 32 Q
  for (int i = 0; i < 32; ++i) {
    uint64_t r = s & 0xFFFFFFFFu, q = s >> 32;
    uint64_t nr = ((r << 1) | q) & 0xFFFFFFFFu;
    // The new Q is the bit shifted out of R, XORed with bit 19 of the shifted R. From 1, the
    // single bit reaches bit 19 after 19 shifts, and Q then becomes 1 for the first time.
    uint64_t nq = (r >> 31) ^ ((nr >> 19) & 1);
    s = nr | nq << 32;
  }
  Num n = fn_rnd();
  EXPECT_EQ(n.w, uint32_t(s));
  EXPECT_EQ(seed[4], 0xA0 | uint8_t(s >> 32)) << "bits 1-7 of byte 4 are kept";
}

TEST_F(Rnd, FractionsAndRanges) {
  fn_rnd_arg(-12345);
  Num f = fn_rnd_arg(1);
  // Read after the call, the seed holds the very R from which f was made. Swapping its halves and
  // dividing by 2^32 gives the fraction: R = 1 gives 65536 / 2^32 = 2^-16.
  uint32_t r = uint32_t(seed[0]) | seed[1] << 8 | seed[2] << 16 | uint32_t(seed[3]) << 24;
  uint32_t swapped = (r << 16) | (r >> 16);
  EXPECT_EQ(to_double(f), std::ldexp(double(swapped), -32));
  EXPECT_EQ(fn_rnd_arg(0), f) << "RND(0) repeats the last RND(1)";
  // The second call shows that the first RND(0) did not step the register.
  EXPECT_EQ(fn_rnd_arg(0), f);
  int counts[7] = {};
  double sum = 0;
  for (int i = 0; i < 60000; ++i) {
    Num d = fn_rnd_arg(6);
    // The three checks also protect the array below, whose index is the number drawn.
    ASSERT_EQ(d.e, 0u);
    ASSERT_GE(int32_t(d.w), 1);
    ASSERT_LE(int32_t(d.w), 6);
    ++counts[d.w];
    Num g = fn_rnd_arg(1);
    ASSERT_TRUE(g.e == 0 || (g.w >> 31) == 0);
    ASSERT_LT(to_double(g), 1.0);
    sum += to_double(g);
  }
  // Each face is expected 10000 times with a standard deviation of about 91, so 500 leaves ample
  // room. The fixed reseed above makes the counts the same on each run.
  for (int k = 1; k <= 6; ++k) EXPECT_NEAR(counts[k], 10000, 500) << k;
  EXPECT_NEAR(sum / 60000, 0.5, 0.01);
  EXPECT_EQ(fn_rnd_arg(INT32_MAX).e, 0u);
}

}  // namespace
}  // namespace kry
