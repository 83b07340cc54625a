// Start-up: from the process's first step to the first BASIC statement.
#pragma once
#include <cstdint>
#include <string>

namespace kry {

// The emulated DOS's view of the process before start-up: PSP with the
// command tail (at most 126 characters) and the top of memory.
void dos_load_process(const std::string& command_tail);

// Start-up steps 1 to 12: workspace, command-tail copy, memory size, HIMEM,
// PAGE. Returns the memory-size value N of the switch (0 when none).
uint16_t start_up();

// Steps 13 and 14: the program to run is chained and run. Does not return.
[[noreturn]] void start_running();

// The memory-size value N that start-up actually used, and memory_top.
struct MemoryLayout {
  uint16_t requested_kb;  // N as read from the tail
  uint16_t used_kb;       // N after the limits (0: the default size)
  uint16_t memory_top;    // paragraph just past the memory block
};
MemoryLayout memory_layout();

// Smallest and largest memory-size switch values that start-up uses as given.
constexpr uint16_t MIN_MEMORY_KB = 8;
constexpr uint16_t MAX_MEMORY_KB = 1020;

}  // namespace kry
