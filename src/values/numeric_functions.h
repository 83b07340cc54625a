// The numeric functions of the function table. Each takes its argument
// already evaluated; RND reads and writes rnd_seed in the workspace.
#pragma once
#include <cstdint>

#include "values/number.h"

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

// Horner evaluation of a coefficient table (highest power first, ending with
// the first entry whose exponent byte has bit 7 set) at z.
Num poly_eval(Num z, const Num* table);

}  // namespace kry
