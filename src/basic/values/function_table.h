// The function table: one routine for each token from &8D to &C5.
#pragma once
#include <array>
#include <cstdint>

#include "basic/values/grammar.h"
#include "basic/values/value.h"

namespace kry {

constexpr unsigned FUNCTION_COUNT = 57;

using FunctionRoutine = Value (*)(uint16_t& p);
extern const std::array<FunctionRoutine, FUNCTION_COUNT> FUNCTION_TABLE;

}  // namespace kry
