// Integer and real layouts, the conversions between them and the store rules.
#include <random>

#include "num_test_util.h"

namespace kry {
namespace {
using namespace numtest;

// In a real the last byte is the exponent, with 80 for values from 1 up to 2, and the mantissa
// comes low byte first. 100.0 is 1.5625 x 2^6: exponent 86, mantissa C8000000, stored without its
// top bit as 48000000.
TEST(NumberLayout, WorkedLayouts) {
  struct Case {
    const char* text;
    const char* bytes;
  } cases[] = {
      {"1.0", "00 00 00 00 80"},  {"0.5", "00 00 00 00 7F"},   {"10.0", "00 00 00 20 83"},
      {"100.0", "00 00 00 48 86"}, {"1", "01 00 00 00 00"},    {"5", "05 00 00 00 00"},
  };
  for (const Case& c : cases) EXPECT_EQ(hex5(lit(c.text)), c.bytes) << c.text;
  EXPECT_EQ(hex5(int_to_real(int_num(-1))), "00 00 00 80 80");
  EXPECT_EQ(hex5(int_num(-1)), "FF FF FF FF 00");
  EXPECT_EQ(hex5(int_to_real(int_num(10))), "00 00 00 20 83");
  // pi = A2 DA 0F 49 81 is pi to within half a unit of the last place.
  EXPECT_NEAR(to_double(real_of(0xA2, 0xDA, 0x0F, 0x49, 0x81)), 3.14159265358979324, 0x1p-31);
}

TEST(NumberConversion, IntToRealIsExactAndRealToIntTruncates) {
  EXPECT_EQ(int_to_real(int_num(0)), ZERO_NUM);
  EXPECT_EQ(hex5(int_to_real(int_num(INT32_MIN))), "00 00 00 80 9F");
  // INT32_MAX has 31 bits, so it moves up one place to FFFFFFFE; clearing the implied bit gives
  // 7FFFFFFE.
  EXPECT_EQ(hex5(int_to_real(int_num(INT32_MAX))), "FE FF FF 7F 9E");
  EXPECT_EQ(real_to_int(int_to_real(int_num(INT32_MAX))), INT32_MAX);
  EXPECT_EQ(real_to_int(lit("-1.9")), -1);
  EXPECT_EQ(real_to_int(lit("1.9")), 1);
  EXPECT_EQ(real_to_int(lit("0.5")), 0);
  EXPECT_EQ(real_to_int(lit("1E-30")), 0);
  EXPECT_EQ(real_to_int(int_num(-7)), -7);
  EXPECT_EQ(error_of([] { real_to_int(lit("2147483648")); }), err::TOO_BIG);
  // Exponent byte 9F is refused whatever the sign, so INT32_MIN converts to a real but not back.
  EXPECT_EQ(error_of([] { real_to_int(int_to_real(int_num(INT32_MIN))); }), err::TOO_BIG);
  EXPECT_EQ(error_of([] { real_to_int(lit("1E38")); }), err::TOO_BIG);
}

TEST(NumberConversion, RoundTripOverRandomIntegers) {
  std::mt19937 rng(31);
  for (int i = 0; i < 200000; ++i) {
    // The random shift spreads the values over all lengths, from full 32-bit numbers down to 0 and
    // -1.
    int32_t n = int32_t(rng()) >> (rng() % 32);
    // Zero keeps exponent byte 0 and would fail the check below; INT32_MIN cannot make the way
    // back.
    if (n == INT32_MIN || n == 0) continue;
    Num r = int_to_real(int_num(n));
    ASSERT_NE(r.e, 0u) << n;
    // Comparing with the host value catches a mistake that both conversions share and the round
    // trip would hide.
    ASSERT_EQ(to_double(r), double(n)) << n;
    ASSERT_EQ(real_to_int(r), n);
  }
}

TEST(NumberStore, LocationTypesKeepTheirBits) {
  // The AA filling shows which bytes a store leaves alone.
  uint8_t b[5] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
  // Only the low byte is kept, without an error: 300 is 12C in hex, and 2C is 44.
  store_num_bytes(VT_BYTE, int_num(300), b);
  EXPECT_EQ(b[0], 44);
  EXPECT_EQ(b[1], 0xAA);
  store_num_bytes(VT_WORD, int_num(-1), b);
  EXPECT_EQ(b[0], 0xFF);
  EXPECT_EQ(b[1], 0xFF);
  EXPECT_EQ(b[2], 0xAA);
  // A word loads without sign, so the stored -1 comes back as 65535.
  EXPECT_EQ(load_num_bytes(VT_WORD, b), int_num(65535));
  store_num_bytes(VT_INT, lit("-2.7"), b);
  EXPECT_EQ(load_num_bytes(VT_INT, b), int_num(-2));
  EXPECT_EQ(b[4], 0xAA);
  store_num_bytes(VT_REAL, lit("0.5"), b);
  EXPECT_EQ(hex5(load_num_bytes(VT_REAL, b)), "00 00 00 00 7F");
  store_num_bytes(VT_REAL, int_num(5), b);  // a real variable holds an integer as is
  EXPECT_EQ(load_num_bytes(VT_REAL, b), int_num(5));
  // The real must first fit a 32-bit integer, so 3E9 raises the error, while the integer 300 above
  // is merely cut.
  EXPECT_EQ(error_of([&] { store_num_bytes(VT_BYTE, lit("3E9"), b); }), err::TOO_BIG);
  EXPECT_TRUE(is_five_byte(VT_REAL) && is_five_byte(VT_STRING) && !is_five_byte(VT_INT));
  EXPECT_TRUE(is_string_type(VT_INDIRECT_STRING) && !is_string_type(VT_REAL));
}

}  // namespace
}  // namespace kry
