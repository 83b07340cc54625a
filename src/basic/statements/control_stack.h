// Control frames on the BASIC stack. Every frame starts with its kind word at
// the stack top (the lowest address); its fields follow at rising addresses.
//
//   ON ERROR LOCAL  kind, saved on_error_sp, saved on_error_ptr         6 bytes
//   GOSUB           kind, return position                               4 bytes
//   REPEAT          kind, loop position                                 4 bytes
//   PROC, FN        kind, return position                               4 bytes
//   FOR             kind, var offset, var paragraph, body position,
//                   STEP low, STEP high, STEP exponent, var type,
//                   LIMIT low, LIMIT high, LIMIT exponent, var type     20 bytes
//   LOCAL number    kind, var offset, var paragraph, exponent, type,
//                   value high half, value low half                     12 bytes
//   LOCAL string    kind, var offset, var paragraph, length, type,
//                   the string's bytes                            8 + length
#pragma once
#include <cstdint>
#include <cstring>

#include "basic/runtime/basic_stack.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/workspace.h"
#include "pc/memory.h"
#include "basic/values/value.h"

namespace kry {

namespace frame {
constexpr uint16_t ON_ERROR_LOCAL = 1, GOSUB = 2, REPEAT = 3, FOR = 4, PROC = 5, FN = 6, LOCAL = 7;

constexpr uint32_t ON_ERROR_LOCAL_SIZE = 6, POSITION_SIZE = 4, FOR_SIZE = 20,
                   LOCAL_NUMBER_SIZE = 12, LOCAL_STRING_HEADER = 8;

// Field offsets from the frame's kind word.
namespace at {
constexpr unsigned KIND = 0, POSITION = 2;                        // GOSUB, REPEAT, PROC, FN
constexpr unsigned SAVED_SP = 2, SAVED_PTR = 4;                   // ON ERROR LOCAL
constexpr unsigned VAR_OFF = 2, VAR_SEG = 4;                      // FOR, LOCAL
constexpr unsigned BODY = 6, STEP_LO = 8, STEP_HI = 10, STEP_E = 12, STEP_TYPE = 13,
                   LIMIT_LO = 14, LIMIT_HI = 16, LIMIT_E = 18, LIMIT_TYPE = 19;  // FOR
constexpr unsigned LOCAL_E = 6, LOCAL_LEN = 6, LOCAL_TYPE = 7, LOCAL_HI = 8, LOCAL_LO = 10,
                   LOCAL_BYTES = 8;                               // LOCAL
}  // namespace at
}  // namespace frame

// The kind of the frame on top, or 0 for an empty stack.
inline uint16_t top_kind() { return stack_is_empty() ? 0 : stack_block().get16(0); }

// Pushes a kind and one 16-bit position, with the room check.
inline void push_position_frame(uint16_t kind, uint16_t pos) {
  const Block f = block_at(stack_push(frame::POSITION_SIZE));
  f.set16(0, kind);
  f.set16(2, pos);
  check_room();
}

// ON ERROR LOCAL frames on top are undone: the saved handler comes back.
inline void undo_on_error_local() {
  const Block f = stack_block();
  st16(ws::ON_ERROR_SP, f.get16(frame::at::SAVED_SP));
  st16(ws::ON_ERROR_PTR, f.get16(frame::at::SAVED_PTR));
  stack_drop(frame::ON_ERROR_LOCAL_SIZE);
}
inline uint16_t drop_on_error_locals() {
  uint16_t k;
  while ((k = top_kind()) == frame::ON_ERROR_LOCAL) undo_on_error_local();
  return k;
}

// Frames made before a CLEAR or LOMEM= (g_interp.stale): a pushed FOR or
// LOCAL frame at or above the mark moves the mark to its own end, since
// everything between was popped meanwhile.

// Called by CLEAR and LOMEM= before the variables are cleared.
void note_heap_cleared();

inline void note_variable_frame_pushed(uint32_t size) {
  uint32_t a = stack_addr();
  if (a >= g_interp.stale.mark) g_interp.stale.mark = a + size;
}

// Raises "No such variable" when the frame at data-area address frame_addr is
// stale and its location lies in a cleared heap.
void refuse_stale_write(uint32_t frame_addr, uint16_t off, uint16_t seg);
inline void check_frame_variable(uint32_t frame_addr, uint16_t off, uint16_t seg) {
  if (frame_addr >= g_interp.stale.mark) [[unlikely]]
    refuse_stale_write(frame_addr, off, seg);
}

// Pushes a LOCAL frame holding the current value of r.
void push_local(VarRef r);
// The same for a numeric variable reached without indirection whose five
// bytes need no segment wrap (the caller knows: plain_number_location).
void push_local_number(VarRef r);
// Restores the variable of the LOCAL frame on top and drops the frame.
void pop_local();
// The size of the LOCAL frame at physical address f.
inline uint32_t local_frame_size(Block f) {
  return is_string_type(f.get8(frame::at::LOCAL_TYPE))
             ? frame::LOCAL_STRING_HEADER + f.get8(frame::at::LOCAL_LEN)
             : frame::LOCAL_NUMBER_SIZE;
}
// The location a frame holds may lie anywhere (it may have been reached
// through indirection): stores through it are outside writes.
inline VarRef frame_var(Block f, uint8_t type) {
  return VarRef{f.get16(frame::at::VAR_OFF), f.get16(frame::at::VAR_SEG), type, true};
}
inline VarRef local_frame_var(Block f) { return frame_var(f, f.get8(frame::at::LOCAL_TYPE)); }

// Unwinds ON ERROR LOCAL and LOCAL frames down to a frame of `kind`, which
// is dropped; returns its position. Any other frame raises `error`.
uint16_t unwind_to(uint16_t kind, uint8_t error);

}  // namespace kry
