// Variables and the heap.
#pragma once
#include <cstdint>

#include "core/workspace.h"

namespace kry {

// CLEAR: lomem := top, heap_top := the first paragraph at or above it, every
// variable, FN and PROC list head := 0.
void clear_variables();

}  // namespace kry
