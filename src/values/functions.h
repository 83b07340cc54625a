// The function table: one routine for each token from &8D to &C5. Each
// starts just after its token and leaves p after its argument.
#pragma once
#include <cstdint>

#include "values/value.h"

namespace kry {

constexpr uint8_t FIRST_FUNCTION_TOKEN = 0x8D;
constexpr unsigned FUNCTION_COUNT = 57;

using FunctionRoutine = Value (*)(uint16_t& p);
extern const FunctionRoutine FUNCTION_TABLE[FUNCTION_COUNT];

}  // namespace kry
