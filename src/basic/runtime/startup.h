// Start-up: from the process's first step to the first BASIC statement.
#pragma once
#include <cstdint>

#include "basic/runtime/interpreter_state.h"
#include "basic/runtime/settings.h"

namespace kry {

// The module as DOS starts it (the PSP holding the command tail): start-up
// and the run, until the process ends with ProcessExit.
[[noreturn]] void run_module(const Settings& settings);

// Start-up steps 1 to 12: workspace, command-tail copy, memory size, HIMEM,
// PAGE. Returns the memory-size value N of the switch (0 when none).
uint16_t start_up();

// Steps 13 and 14: the program to run is chained and run. Does not return.
[[noreturn]] void start_running();

// The memory-size value N that start-up actually used, and memory_top.
MemoryLayout memory_layout();

// Smallest and largest memory-size switch values that start-up uses as given.
constexpr uint16_t MIN_MEMORY_KB = 8;
constexpr uint16_t MAX_MEMORY_KB = 1020;

}  // namespace kry
