// The interpreter's own state outside the memory array, in one place: the
// BASIC stack's window and pointer, the record of frames made stale by a
// CLEAR, the value a function hands back, and the memory layout start-up
// chose. Everything remembered by text position has its home in
// basic/remember. reset_machine() puts all of it, and the emulated PC, back
// into the state of a fresh process.
#pragma once
#include <cstdint>

#include "basic/values/value.h"

namespace kry {

struct StackState {
  uint32_t base;  // data-area offset of the window's first byte (a paragraph boundary)
  uint32_t sp;    // position in the window, 1 to 65,536
};

// Frames made before a CLEAR or LOMEM= may name variable records that are
// gone. FOR and LOCAL frames at or above `mark` (data-area addresses) were
// pushed before the last such clear; below it, after. Writes through a stale
// frame into the old heap are refused.
struct StaleFrames {
  uint32_t mark = UINT32_MAX;  // nothing stale
  uint32_t heap_lo = 0;        // data-area range of the heaps that were cleared
  uint32_t heap_hi = 0;
};

// What "=" hands back to the FN call it ends.
struct FunctionReturn {
  Value result;
  uint16_t position;
};

// The memory-size value N that start-up used, and the top of the block.
struct MemoryLayout {
  uint16_t requested_kb;  // N as read from the tail
  uint16_t used_kb;       // N after the limits (0: the default size)
  uint16_t memory_top;    // paragraph just past the memory block
};

struct InterpreterState {
  StackState stack{0, 0};
  StaleFrames stale;
  FunctionReturn fn_return{};
  MemoryLayout layout{};
  bool exit_on_error = false;  // an untrapped error ends with exit code ERR
};
inline InterpreterState g_interp;

// The PC at power-on and the interpreter as a new process finds it; the
// host backends stay connected, and the mode of remembering stays.
void reset_machine();

}  // namespace kry
