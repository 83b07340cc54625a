// The numeric functions of the function table. Each takes its argument
// already evaluated; RND reads and writes rnd_seed in the workspace.
#pragma once
#include <array>
#include <cstdint>

#include "basic/program/tokens.h"

#include "basic/numbers/number.h"

namespace kry {

Num fn_abs(Num x);
Num fn_acs(Num x);
Num fn_asn(Num x);
Num fn_atn(Num x);
Num fn_cos(Num x);
Num fn_deg(Num x);
Num fn_exp(Num x);
Num fn_int(Num x);
Num fn_ln(Num x);
Num fn_log(Num x);
Num fn_pi();
Num fn_rad(Num x);
Num fn_sgn(Num x);
Num fn_sin(Num x);
Num fn_sqr(Num x);
Num fn_tan(Num x);
// RND with no argument: one step of the shift register, R as a signed integer.
Num fn_rnd();
// RND(n).
Num fn_rnd_arg(int32_t n);

// The functions whose argument is one numeric factor, by token (null for
// every other token): the function table and remembered expressions both
// take them from here.
using NumericFunction = Num (*)(Num);
constexpr std::array<NumericFunction, 256> one_argument_numeric() {
  std::array<NumericFunction, 256> t{};
  t[tok::ABS] = fn_abs;
  t[tok::ACS] = fn_acs;
  t[tok::ASN] = fn_asn;
  t[tok::ATN] = fn_atn;
  t[tok::COS] = fn_cos;
  t[tok::DEG] = fn_deg;
  t[tok::EXP] = fn_exp;
  t[tok::INT] = fn_int;
  t[tok::LN] = fn_ln;
  t[tok::LOG] = fn_log;
  t[tok::RAD] = fn_rad;
  t[tok::SGN] = fn_sgn;
  t[tok::SIN] = fn_sin;
  t[tok::SQR] = fn_sqr;
  t[tok::TAN] = fn_tan;
  return t;
}
constexpr std::array<NumericFunction, 256> ONE_ARGUMENT_NUMERIC = one_argument_numeric();

// Horner evaluation of a coefficient table (highest power first, ending with
// the first entry whose exponent byte has bit 7 set) at z.
Num poly_eval(Num z, const Num* table);

}  // namespace kry
