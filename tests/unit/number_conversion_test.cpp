// read_number, format_number under every format kind, format_hex and the
// powers-of-ten table.
#include <random>

#include "num_test_util.h"
#include "basic/numbers/real_arith.h"

namespace kry {
namespace {
using namespace numtest;

// Keeps both results of read_number together, so a test can check the bytes and also how many
// characters were taken.
struct Read {
  Num n;
  size_t used;
};
// Ends the text with CR, which is no part of a number, so reading stops inside the string. Unlike
// lit, it gives a leading minus no treatment of its own.
Read read(const char* s) {
  std::string t(s);
  t.push_back('\r');
  Read r;
  r.n = read_number(reinterpret_cast<const uint8_t*>(t.data()), r.used);
  return r;
}

// Rebuilds each entry in 128-bit integers. 10^38 lies below 2^127, so no product overflows; 10^39
// would no longer fit.
TEST(Pow10Table, EntriesAreTheNearestRealsTo10k) {
  for (int k = 0; k < 39; ++k) {
    unsigned __int128 v = 1;
    for (int i = 0; i < k; ++i) v *= 10;
    // Ends as the position of the highest set bit: 1000 gives 9, as 512 <= 1000 < 1024.
    int bits = 0;
    while ((v >> bits) > 1) ++bits;  // v in [2^bits, 2^(bits+1))
    // The mantissa to nearest; half-way (only 10^14) rounds up.
    unsigned __int128 m;
    // Powers up to 10^9 have their top bit at 29 or lower, so moving it up to bit 31 loses
    // nothing. From 10^10 on, whose top bit is 33, low bits are dropped and the mantissa needs
    // rounding.
    if (bits <= 31) {
      m = v << (31 - bits);
    } else {
      int s = bits - 31;
      m = v >> s;
      // 10^14 is 5^14 x 2^14 with its top bit at 46, so s is 15. As 5^14 is odd, rest is 2^14,
      // which equals half.
      unsigned __int128 rest = v - (m << s), half = (unsigned __int128)1 << (s - 1);
      if (rest >= half) ++m;
      // For k = 14 the factor 0 turns this into a check that rest is not zero. For the other
      // inexact powers it proves that no tie occurs, so the tie rule cannot affect them.
      EXPECT_NE(rest, half * (k == 14 ? 0 : 1)) << "only 10^14 is exactly half-way; k=" << k;
    }
    // The top mantissa bit is implied, and its place holds the sign, here 0 for plus. For 10, bits
    // is 3: the mantissa A0000000 is stored as 20000000 with exponent byte 83.
    Num want{uint32_t(m) & 0x7FFFFFFFu, uint8_t(128 + bits)};
    EXPECT_EQ(from_real_value(pow10_table[k]), want) << k;
  }
  EXPECT_EQ(hex5(from_real_value(pow10_table[38])), "51 99 76 16 FE");
}

// The bytes show the kind as well as the value, since a zero fifth byte marks an integer. So
// "123." stays an integer although its point is taken, while "123.0" becomes a real.
TEST(ReadNumber, Examples) {
  struct Case {
    const char* text;
    const char* bytes;
    size_t used;
  } cases[] = {
      {"123", "7B 00 00 00 00", 3},          {"123.", "7B 00 00 00 00", 4},
      {"123.0", "00 00 00 76 86", 5},        {".5", "00 00 00 00 7F", 2},
      {"1E5", "00 00 50 43 90", 3},          {"1E05", "00 00 50 43 90", 4},
      {"1E+5", "00 00 50 43 90", 4},         {"1e5", "01 00 00 00 00", 1},
      {"2147483647", "FF FF FF 7F 00", 10},  {"2147483648", "00 00 00 00 9F", 10},
      {"4294967295", "FF FF FF 7F 9F", 10},  {"1.2.3", "9A 99 99 19 80", 3},
      {"1E", "01 00 00 00 00", 2},           {"1E-", "01 00 00 00 00", 3},
      {"1E0", "01 00 00 00 00", 3},          {"1E38", "51 99 76 16 FE", 4},
      {"1E-39", "00 00 00 00 00", 5},        {"1E-005", "00 00 00 00 00", 6},
      {"0.0", "00 00 00 00 00", 3},          {"000", "00 00 00 00 00", 3},
      // Digits beyond the 32-bit accumulator are dropped, not rounded.
      {"3.14159265358979", "A1 DA 0F 49 81", 16},
      {"4294967296", "FA FF FF 7F 9F", 10},  // reads as 4294967290
      {"12X", "0C 00 00 00 00", 2},
      {"0E50", "00 00 00 00 00", 4},  // zero digits give zero before the exponent is checked
      {"1.5E-3.", "E3 A5 9B 44 76", 6},  // the nearest real to 0.0015
  };
  for (const Case& c : cases) {
    Read r = read(c.text);
    EXPECT_EQ(hex5(r.n), c.bytes) << c.text;
    EXPECT_EQ(r.used, c.used) << c.text;
  }
  // Ten digits are printed here because nine would hide the lost last digit.
  EXPECT_EQ(fmt(read("4294967296").n, 0xA0A), "4294967290");
  EXPECT_EQ(fmt(read("12345678901234567890").n, 0xA0A), "1.23456789E19");
  EXPECT_EQ(fmt(read("0.000001").n), "1E-6");
  EXPECT_EQ(fmt(read("1E-38").n), "1E-38");
  EXPECT_EQ(fmt(read("0.00000000000000000000000000000000000000000012").n), "0");
  // Exponent byte 1 covers 2^-127 up to 2^-126, about 5.9E-39 to 1.2E-38. It is the lowest a real
  // can have, as 0 marks an integer.
  EXPECT_EQ(read("1E-38").n.e, 1) << "1E-38 is still a real";
  // "1E005" raises the error although 1E5 is a small number: a third exponent digit is refused
  // whatever its value, whereas "1E05" above is read normally.
  for (const char* big : {"1E39", "3.5E38", "1E005", "1E100", "100000000000000000000000000000000000000000"})
    EXPECT_EQ(error_of([&] { read(big); }), err::TOO_BIG) << big;
}

// Every cell of the examples table: value, then the text for @% = &90A, &50A,
// &1030A, &2020A, &2000A and &A.
TEST(FormatNumber, ExamplesTable) {
  // The third byte picks the kind: 0 general, 1 exponent form, 2 fixed decimals. The second byte
  // is the digit count, or the number of decimals for kind 2; with kind 0, a count of 0 gives ten
  // digits.
  const uint32_t formats[6] = {0x90A, 0x50A, 0x1030A, 0x2020A, 0x2000A, 0xA};
  // The real nearest to 9.9999999999 (the literal itself reads as 9.99999999).
  unsigned __int128 m = ((unsigned __int128)99999999999ull << 60) / 10000000000ull;  // x 2^28 x 2^32
  // Adding 2^31 before the shift by 32 rounds to nearest. The result is the value times 2^28,
  // which lies between 2^31 and 2^32 and so needs exponent byte 83.
  m = (m + ((unsigned __int128)1 << 31)) >> 32;
  Num nearly_ten{uint32_t(m) & 0x7FFFFFFFu, 0x83};
  struct Row {
    Num value;
    const char* text[6];
  } rows[] = {
      {lit("0"), {"0", "0", "0.00E0  ", "0.00", "0", "0"}},
      {lit("100"), {"100", "100", "1.00E2  ", "100.00", "100", "100"}},
      {lit("123456789"), {"123456789", "1.2346E8", "1.23E8  ", "1.23456789E8", "123456789", "123456789"}},
      {lit("1234567890"), {"1.23456789E9", "1.2346E9", "1.23E9  ", "1.23456789E9", "1234567890", "1234567890"}},
      {lit("0.5"), {"0.5", "0.5", "5.00E-1 ", "0.50", "1", "0.5"}},
      {real_div(lit("1.0"), lit("3.0")), {"0.333333333", "0.33333", "3.33E-1 ", "0.33", "0", "0.3333333334"}},
      {real_div(lit("2.0"), lit("3.0")), {"0.666666667", "0.66667", "6.67E-1 ", "0.67", "1", "0.6666666666"}},
      {lit("0.05"), {"5E-2", "5E-2", "5.00E-2 ", "0.05", "0", "5E-2"}},
      {lit("0.0123"), {"1.23E-2", "1.23E-2", "1.23E-2 ", "0.01", "0", "1.23E-2"}},
      {lit("99.999"), {"99.999", "99.999", "1.00E2  ", "100.00", "100", "99.99900002"}},
      {lit("1E10"), {"1E10", "1E10", "1.00E10 ", "1E10", "1E10", "1E10"}},
      {lit("1.5E-5"), {"1.5E-5", "1.5E-5", "1.50E-5 ", "0.00", "0", "1.5E-5"}},
      {lit("12345.678"), {"12345.678", "12346", "1.23E4  ", "12345.68", "12346", "12345.678"}},
      {lit("-2.5"), {"-2.5", "-2.5", "-2.50E0  ", "-2.50", "-3", "-2.5"}},
      {nearly_ten, {"10", "10", "1.00E1  ", "10.00", "10", "10"}},
  };
  for (const Row& r : rows)
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(fmt(r.value, formats[i]), r.text[i]) << hex5(r.value) << " @%=&" << std::hex << formats[i];
  EXPECT_EQ(fmt(lit("9.9999999999"), 0xA), "9.99999999");
}

// Fixed decimals are given up when the number grows too long: 5 with nine decimals takes ten
// digits and keeps them, while 12345 would take fourteen and prints plainly. Kind 3 joins two
// kinds: 123.456 is rounded to two decimals, 123.46, and then written as 1.2346E2.
TEST(FormatNumber, MoreFormats) {
  struct Case {
    Num value;
    uint32_t format;
    const char* text;
  } cases[] = {
      {lit("0.4"), 0x2000A, "0"},
      {lit("12345"), 0x1000A, "1.2345E4  "},
      {lit("0.4"), 0x1000A, "4E-1 "},
      {lit("0"), 0x1000A, "0E0  "},
      {lit("5"), 0x2090A, "5.000000000"},
      {lit("1.5E-5"), 0x2090A, "0.000015000"},
      {lit("12345"), 0x2090A, "12345"},
      {lit("5"), 0x20A0A, "5"},
      {lit("123.456"), 0x3020A, "1.2346E2  "},
      {lit("-2147483648"), 0x90A, "-2.14748365E9"},
      {int_to_real(int_num(INT32_MIN)), 0xA0A, "-2147483648"},
      {lit("1E38"), 0x90A, "1E38"},
      {lit("3E-39"), 0x90A, "0"},  // below the smallest real
      {lit("6E-39"), 0x90A, "6E-39"},
      {lit("0.001"), 0x90A, "1E-3"},
      {lit("0.999999999"), 0x90A, "0.999999999"},
      {lit("0.9999999999"), 0x90A, "0.999999999"},  // the tenth 9 is dropped on reading
      {real_of(0xFF, 0xFF, 0xFF, 0x7F, 0x7F), 0x90A, "1"},
      // 999999999.5 exactly: the x10 shortcut drops the bits that would round it up.
      {real_add(lit("999999999.0"), lit("0.5")), 0x90A, "999999999"},
      {real_add(lit("999999999.0"), lit("0.75")), 0x90A, "1E9"},
      {lit("1234.5"), 0x1040A, "1.235E3  "},
      {lit("-0.0005"), 0x2030A, "-0.001"},  // the sign stays with a rounded-up fraction
      {lit("-0.0004"), 0x2030A, "-0.000"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(fmt(c.value, c.format), c.text) << hex5(c.value) << " @%=&" << std::hex << c.format;
}

TEST(FormatNumber, HugeDigitCountsStayInTheAccumulator) {
  // Each count goes into the format's second byte, so 255 is the largest a format can ask for. The
  // test limits the length returned and leaves the text itself open.
  for (uint32_t d : {137u, 200u, 255u}) {
    uint8_t out[256];
    EXPECT_LE(format_number(lit("1.5"), 0x10000 | d << 8, out), 255u);
    EXPECT_LE(format_number(lit("-1.5E-20"), 0x20000 | d << 8, out), 255u);
    EXPECT_LE(format_number(lit("-1.5E-20"), 0x30000 | d << 8, out), 255u);
  }
}

// A real is cut to an integer before its digits are made, negative integers show as two's
// complement, and leading zeros are left out.
TEST(FormatHex, Examples) {
  auto hex = [](Num n) {
    uint8_t out[16];
    unsigned len = format_hex(n, out);
    return std::string(reinterpret_cast<char*>(out), len);
  };
  EXPECT_EQ(hex(lit("255")), "FF");
  EXPECT_EQ(hex(lit("-1")), "FFFFFFFF");
  EXPECT_EQ(hex(lit("0")), "0");
  EXPECT_EQ(hex(lit("1.9")), "1");
  // As an integer this value needs no conversion and prints. The same value as a real has
  // magnitude 2^31, which the conversion refuses even with a minus sign.
  EXPECT_EQ(hex(int_num(INT32_MIN)), "80000000");
  EXPECT_EQ(error_of([&] { hex(lit("-2147483648")); }), err::TOO_BIG) << "the negated literal is a real";
  EXPECT_EQ(hex(lit("4096")), "1000");
  EXPECT_EQ(error_of([&] { hex(lit("2147483648")); }), err::TOO_BIG);
}

TEST(FormatNumberProperty, NineDigitTextReadsBackStably) {
  std::mt19937_64 rng(9);
  for (int i = 0; i < 100000; ++i) {
    uint64_t r = rng();
    // The exponent byte runs from 1 to 255 and is never 0, so x is always a real; bit 31 of the
    // word gives it a random sign.
    Num x{uint32_t(r), uint8_t(1 + (r >> 32) % 255)};
    for (uint32_t f : {0x90Au, 0x1090Au}) {
      // Reading the text back may land a unit of the ninth digit away (the
      // scalings round), but after one round trip the text is a fixed point.
      std::string t1 = fmt(x, f);
      // lit is needed here rather than read, because the text may start with a minus.
      Num y = lit(t1.c_str());
      std::string t2 = fmt(y, f);
      ASSERT_EQ(fmt(lit(t2.c_str()), f), t2) << hex5(x) << " " << t1;
      // The text is within a unit of the ninth digit of the value.
      double v = to_double(x), back = to_double(y);
      // A unit of the ninth digit weighs most when the digits are 1.00000000, where it is 1e-8 of
      // the value; the bound adds one percent to that.
      ASSERT_LE(std::fabs(back - v), std::fabs(v) * 1.01e-8) << t1;
    }
  }
}

}  // namespace
}  // namespace kry
