// Numbers in working form: the pair (W, E) of a 32-bit word and an exponent
// byte. E = 0 marks a 32-bit two's-complement integer in W; otherwise the value
// is (-1)^s x (2^31 + f) x 2^(E - 159), s being bit 31 of W and f bits 0-30.
#pragma once
#include <cstdint>

namespace kry {

struct Num {
  uint32_t w;
  uint32_t e;  // the exponent byte, held in a full word: Num then travels in one register without byte merging
};

constexpr Num int_num(int32_t v) { return Num{uint32_t(v), 0}; }
constexpr bool is_int(Num n) { return n.e == 0; }
constexpr bool operator==(Num a, Num b) { return a.w == b.w && a.e == b.e; }

constexpr Num TRUE_NUM = Num{0xFFFFFFFFu, 0};
constexpr Num FALSE_NUM = Num{0, 0};
constexpr Num ZERO_NUM = Num{0, 0};
// The real 1.0.
constexpr Num ONE_NUM = Num{0, 0x80};
// Bit 31 of W: the sign of a real, and the place of its mantissa's leading 1
// while it is worked on.
constexpr uint32_t MANTISSA_TOP = 0x80000000u;

// A number negated, as unary minus does it: an integer in two's complement
// (no overflow check), a real by its sign bit.
constexpr Num negate(Num n) { return n.e == 0 ? Num{0u - n.w, 0} : Num{n.w ^ MANTISSA_TOP, n.e}; }

// The five-byte memory image of a number: bytes 0-3 the word W (least
// significant first), byte 4 the exponent E.
struct RealValue {
  uint8_t b[5];
};

constexpr RealValue to_real_value(Num n) {
  return RealValue{{uint8_t(n.w), uint8_t(n.w >> 8), uint8_t(n.w >> 16), uint8_t(n.w >> 24), uint8_t(n.e)}};
}
constexpr Num from_real_value(const RealValue& r) {
  return Num{uint32_t(r.b[0]) | uint32_t(r.b[1]) << 8 | uint32_t(r.b[2]) << 16 |
                 uint32_t(r.b[3]) << 24,
             r.b[4]};
}
constexpr Num from_bytes(const uint8_t* p) {
  return Num{uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24,
             p[4]};
}
inline void to_bytes(Num n, uint8_t* p) {
  p[0] = uint8_t(n.w);
  p[1] = uint8_t(n.w >> 8);
  p[2] = uint8_t(n.w >> 16);
  p[3] = uint8_t(n.w >> 24);
  p[4] = n.e;
}

// Storage location types. An odd code is a five-byte location; bit 7 marks a
// string location.
using VarType = uint8_t;
constexpr VarType VT_BYTE = 0;
constexpr VarType VT_WORD = 2;
constexpr VarType VT_INT = 4;
constexpr VarType VT_REAL = 5;
constexpr VarType VT_INDIRECT_STRING = 0x80;
constexpr VarType VT_STRING = 0x81;
constexpr bool is_five_byte(VarType t) { return (t & 1) != 0; }
// Bytes of a numeric location: 1, 2, 4 or 5.
constexpr unsigned location_size(VarType t) {
  return t == VT_BYTE ? 1 : t == VT_WORD ? 2 : t == VT_INT ? 4 : 5;
}
constexpr bool is_string_type(VarType t) { return (t & 0x80) != 0; }

// Exact for every 32-bit integer; zero stays integer zero; a real passes.
inline Num int_to_real(Num n) {
  if (n.e != 0 || n.w == 0) return n;
  const bool neg = (n.w >> 31) != 0;
  uint32_t m = neg ? 0u - n.w : n.w;  // -2147483648 keeps 0x80000000, its magnitude
  const int shift = __builtin_clz(m);
  m <<= shift;
  if (!neg) m &= 0x7FFFFFFFu;
  return Num{m, uint8_t(159 - shift)};
}
// Truncates toward zero; "Too big" at a magnitude of 2^31 or more (including
// -2147483648.0). An integer passes unchanged.
int32_t real_to_int_real(Num n);
inline int32_t real_to_int(Num n) { return n.e == 0 ? int32_t(n.w) : real_to_int_real(n); }

// The bytes a numeric store writes into a location of type t (t one of
// VT_BYTE, VT_WORD, VT_INT, VT_REAL): 1, 2, 4 or 5 bytes at p. Byte and word
// stores keep the low bits of the integer value.
void store_num_bytes(VarType t, Num n, uint8_t* p);
// Reads a number from a location of type t (VT_BYTE, VT_WORD, VT_INT, VT_REAL).
Num load_num_bytes(VarType t, const uint8_t* p);

// The magnitude of a real shifted right to exponent 159, i.e. its integer part
// as an unsigned word; `lost` tells whether any 1 bits fell off. "Too big" at
// a magnitude of 2^31 or more. x must be a real or zero.
uint32_t shift_to_integer(Num x, bool& lost);

}  // namespace kry
