// LOCAL frames, the unwinding of ENDPROC and "=", and the refusal of writes
// through frames whose variables were cleared.
#include "statements/control_stack.h"

#include "values/variables.h"

namespace kry {

// Records which frames still name variables in a heap that has just been cleared. With no frames
// left, nothing can be stale and the record starts afresh.
void note_heap_cleared() {
  if (stack_is_empty()) {
    g_stale = StaleFrames{};
    return;
  }
  uint32_t lo = ld16(ws::LOMEM);
  // HEAP_TOP is a segment, so it becomes a data-area offset to match LOMEM: 0x1300 less DATA_SEG
  // (0x300) is 0x1000 paragraphs, offset 0x10000.
  uint32_t hi = (uint32_t(ld16(ws::HEAP_TOP)) - DATA_SEG) * 16;
  if (g_stale.mark == UINT32_MAX) {
    g_stale.heap_lo = lo;
    g_stale.heap_hi = hi;
  } else {
    // Frames from an earlier clearing may still be stacked, so the range only widens.
    if (lo < g_stale.heap_lo) g_stale.heap_lo = lo;
    if (hi > g_stale.heap_hi) g_stale.heap_hi = hi;
  }
  // Frames at or above this address predate the clearing; later pushes lie below it.
  g_stale.mark = stack_addr();
}

void refuse_stale_write(uint32_t, uint16_t off, uint16_t seg) {
  uint32_t phys = uint32_t(seg) * 16 + off;
  // Below the data area the subtraction would wrap round.
  if (phys < DATA_BASE) return;
  uint32_t a = phys - DATA_BASE;
  if (a >= g_stale.heap_lo && a < g_stale.heap_hi) raise_error(err::NO_SUCH_VARIABLE);
}

void push_local_number(VarRef r) {
  const uint32_t a = var_phys(r);
  uint32_t w;
  std::memcpy(&w, MEM + a, 4);
  uint8_t* f = stack_push(frame::LOCAL_NUMBER_SIZE);
  wr16(f, frame::LOCAL);
  wr16(f + frame::at::VAR_OFF, r.off);
  wr16(f + frame::at::VAR_SEG, r.seg);
  // Only a real has a fifth byte; a zero exponent marks an integer.
  f[frame::at::LOCAL_E] = r.type == vt::REAL ? MEM[a + 4] : uint8_t(0);
  f[frame::at::LOCAL_TYPE] = r.type;
  wr16(f + frame::at::LOCAL_HI, uint16_t(w >> 16));
  wr16(f + frame::at::LOCAL_LO, uint16_t(w));
  note_variable_frame_pushed(frame::LOCAL_NUMBER_SIZE);
  check_room();
}

void push_local(VarRef r) {
  note_indirect_frame(r);
  if (plain_number_location(r)) {
    push_local_number(r);
    return;
  }
  Value v = load_value(r);
  uint32_t size;
  uint8_t* f;
  if (v.is_string()) {
    size = frame::LOCAL_STRING_HEADER + v.str.len;
    f = stack_push(size);
    // The frame holds the characters themselves, so its size varies with the string.
    std::memmove(f + frame::at::LOCAL_BYTES, v.str.bytes(), v.str.len);
    f[frame::at::LOCAL_LEN] = uint8_t(v.str.len);
  } else {
    size = frame::LOCAL_NUMBER_SIZE;
    f = stack_push(size);
    f[frame::at::LOCAL_E] = v.num.e;
    wr16(f + frame::at::LOCAL_HI, uint16_t(v.num.w >> 16));
    wr16(f + frame::at::LOCAL_LO, uint16_t(v.num.w));
  }
  wr16(f, frame::LOCAL);
  wr16(f + frame::at::VAR_OFF, r.off);
  wr16(f + frame::at::VAR_SEG, r.seg);
  f[frame::at::LOCAL_TYPE] = r.type;
  note_variable_frame_pushed(size);
  check_room();
}

// Puts the saved value back, then drops the frame. The string store reads its bytes straight from
// the frame, so the drop must come last.
void pop_local() {
  using namespace frame::at;
  const uint8_t* f = stack_ptr();
  const uint16_t off = rd16(f + VAR_OFF), seg = rd16(f + VAR_SEG);
  const uint8_t type = f[LOCAL_TYPE];
  check_frame_variable(stack_addr(), off, seg);
  if (type & 0x80) {
    const uint8_t len = f[LOCAL_LEN];
    store_string(VarRef{off, seg, type}, StringRef{stack_addr() + LOCAL_BYTES, len});
    stack_drop(frame::LOCAL_STRING_HEADER + len);
    return;
  }
  const uint32_t w = uint32_t(rd16(f + LOCAL_HI)) << 16 | rd16(f + LOCAL_LO);
  store_number_at(off, seg, type, false, Num{w, f[LOCAL_E]});
  stack_drop(frame::LOCAL_NUMBER_SIZE);
}

// Restores locals newest first, so a variable made LOCAL twice ends with its oldest value. Any
// other kind of frame in the way raises the caller's error, with the locals above it already
// restored.
uint16_t unwind_to(uint16_t kind, uint8_t error) {
  for (;;) {
    uint16_t k = top_kind();
    if (k == frame::LOCAL) {
      pop_local();
    } else if (k == kind) {
      uint16_t pos = rd16(stack_ptr() + frame::at::POSITION);
      stack_drop(frame::POSITION_SIZE);
      return pos;
    } else if (k == frame::ON_ERROR_LOCAL) {
      undo_on_error_local();
    } else {
      raise_error(error);
    }
  }
}

}  // namespace kry
