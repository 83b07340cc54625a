// Numbers in working form: the pair (W, E) of a 32-bit word and an exponent
// byte. E = 0 marks a 32-bit two's-complement integer in W; otherwise the value
// is (-1)^s x (2^31 + f) x 2^(E - 159), s being bit 31 of W and f bits 0-30.
#pragma once
#include <cstdint>

namespace kry {

struct Num {
  uint32_t w;
  uint8_t e;
};

constexpr Num int_num(int32_t v) { return Num{uint32_t(v), 0}; }
constexpr bool is_int(Num n) { return n.e == 0; }
constexpr bool operator==(Num a, Num b) { return a.w == b.w && a.e == b.e; }

constexpr Num TRUE_NUM = Num{0xFFFFFFFFu, 0};
constexpr Num FALSE_NUM = Num{0, 0};

// Exact for every 32-bit integer; zero stays integer zero; a real passes.
Num int_to_real(Num n);
// Truncates toward zero; "Too big" at a magnitude of 2^31 or more (including
// -2147483648.0). An integer passes unchanged.
int32_t real_to_int(Num n);

}  // namespace kry
