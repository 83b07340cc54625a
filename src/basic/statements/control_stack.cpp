// LOCAL frames, the unwinding of ENDPROC and "=", and the refusal of writes
// through frames whose variables were cleared.
#include "basic/statements/control_stack.h"

#include "basic/variables/variables.h"

namespace kry {

// Remembers which heap addresses the frames now on the stack may still point into. With an empty
// stack no frame can refer to a cleared variable, so the record is reset.
void note_heap_cleared() {
  if (stack_is_empty()) {
    g_interp.stale = StaleFrames{};
    return;
  }
  const uint32_t lo = ld16(ws::LOMEM);
  // HEAP_TOP holds a segment, while the bounds are byte offsets from DATA_SEG: a top 0x20
  // paragraphs above it gives 512.
  const uint32_t hi = (uint32_t(ld16(ws::HEAP_TOP)) - DATA_SEG) * 16;
  // A mark of UINT32_MAX means no range is held yet. Otherwise the range only widens, since frames
  // older than an earlier clear may still be waiting.
  if (g_interp.stale.mark == UINT32_MAX) {
    g_interp.stale.heap_lo = lo;
    g_interp.stale.heap_hi = hi;
  } else {
    if (lo < g_interp.stale.heap_lo) g_interp.stale.heap_lo = lo;
    if (hi > g_interp.stale.heap_hi) g_interp.stale.heap_hi = hi;
  }
  // The stack grows downwards, so every frame present at this clear lies at or above the mark.
  g_interp.stale.mark = stack_addr();
}

void refuse_stale_write(uint32_t, uint16_t off, uint16_t seg) {
  const uint32_t phys = uint32_t(seg) * 16 + off;
  // Leaving early here also keeps the unsigned subtraction below from wrapping.
  if (phys < DATA_BASE) return;
  const uint32_t a = phys - DATA_BASE;
  if (a >= g_interp.stale.heap_lo && a < g_interp.stale.heap_hi) raise_error(err::NO_SUCH_VARIABLE);
}

namespace {

// A numeric LOCAL frame: the value's exponent, then its high and low halves.
void write_local_number(Block f, VarRef r, Num v) {
  f.set16(0, frame::LOCAL);
  f.set16(frame::at::VAR_OFF, r.off);
  f.set16(frame::at::VAR_SEG, r.seg);
  f.set8(frame::at::LOCAL_E, uint8_t(v.e));
  f.set8(frame::at::LOCAL_TYPE, r.type);
  f.set16(frame::at::LOCAL_HI, uint16_t(v.w >> 16));
  f.set16(frame::at::LOCAL_LO, uint16_t(v.w));
}

}  // namespace

void push_local_number(VarRef r) {
  const Num v = load_number_at(var_phys(r), r.type);
  write_local_number(block_at(stack_push(frame::LOCAL_NUMBER_SIZE)), r, v);
  note_variable_frame_pushed(frame::LOCAL_NUMBER_SIZE);
  check_room();
}

void push_local(VarRef r) {
  if (plain_number_location(r)) {
    push_local_number(r);
    return;
  }
  // Numbers that are not in a plain location are read through load_value, yet get the same frame
  // as push_local_number writes.
  const Value v = load_value(r);
  if (!v.is_string()) {
    write_local_number(block_at(stack_push(frame::LOCAL_NUMBER_SIZE)), r, v.num);
    note_variable_frame_pushed(frame::LOCAL_NUMBER_SIZE);
    check_room();
    return;
  }
  const uint32_t size = frame::LOCAL_STRING_HEADER + v.str.len;
  const Block f = block_at(stack_push(size));
  move_in_memory(f.address(frame::at::LOCAL_BYTES), DATA_BASE + v.str.addr, v.str.len);
  f.set16(0, frame::LOCAL);
  f.set16(frame::at::VAR_OFF, r.off);
  f.set16(frame::at::VAR_SEG, r.seg);
  f.set8(frame::at::LOCAL_LEN, uint8_t(v.str.len));
  f.set8(frame::at::LOCAL_TYPE, r.type);
  note_variable_frame_pushed(size);
  check_room();
}

void pop_local() {
  using namespace frame::at;
  const Block f = stack_block();
  const VarRef r = local_frame_var(f);
  check_frame_variable(stack_addr(), r.off, r.seg);
  if (is_string_type(r.type)) {
    const uint8_t len = f.get8(LOCAL_LEN);
    // The string is stored straight from the frame's own bytes, so the frame is dropped only
    // afterwards.
    store_string(r, StringRef{stack_addr() + LOCAL_BYTES, len});
    stack_drop(frame::LOCAL_STRING_HEADER + len);
    return;
  }
  const uint32_t w = uint32_t(f.get16(LOCAL_HI)) << 16 | f.get16(LOCAL_LO);
  store_number(r, Num{w, f.get8(LOCAL_E)});
  stack_drop(frame::LOCAL_NUMBER_SIZE);
}

// Pops frames until one of the wanted kind, restoring variables newest first: one made LOCAL twice
// ends with its outermost value. Any other kind of frame on the way raises the error, with the
// frames above it already undone.
uint16_t unwind_to(uint16_t kind, uint8_t error) {
  for (;;) {
    const uint16_t k = top_kind();
    if (k == frame::LOCAL) {
      pop_local();
    } else if (k == kind) {
      const uint16_t pos = stack_block().get16(frame::at::POSITION);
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
