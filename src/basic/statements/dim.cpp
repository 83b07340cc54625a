// DIM name(bounds) makes an array; DIM name size reserves a block of bytes
// on the heap and stores its address in the variable.
#include "basic/statements/dim.h"

#include "basic/remember/remember.h"
#include "basic/runtime/basic_stack.h"
#include "basic/runtime/main_loop.h"
#include "basic/values/evaluator.h"
#include "basic/variables/variables.h"

namespace kry {

namespace {

constexpr unsigned MAX_ELEMENTS = 65536;

// The block steps: the block [start, start + length) must end at or below the
// stack limit; heap_top moves to the paragraph at or above its end and the
// bytes are zeroed.
void reserve_block(uint32_t start, uint64_t length) {
  const int64_t limit = free_space();
  const uint64_t end = uint64_t(start) + length;
  if (limit < 0 || end > 0xFFFFFFFFu || end > uint64_t(limit)) raise_error(err::DIM_SPACE);
  st16(ws::HEAP_TOP, uint16_t(DATA_SEG + ((end + 15) >> 4)));
  // A heap placed over the program text by LOMEM= writes over it.
  if (in_program_text(DATA_BASE + start, uint32_t(length)))
    remember::forget_all(remember::Reason::TextStored);
  fill_memory(DATA_BASE + start, 0, size_t(length));
}

inline uint32_t heap_top_address() { return (uint32_t(ld16(ws::HEAP_TOP)) - DATA_SEG) * 16; }

// DIM name(bounds): the record has just been created, p is on the "(".
// A failing bound leaves the record without dimensions.
void dim_array(VarRef rec_value, uint32_t link_place, uint16_t& p) {
  uint16_t sizes[255];
  unsigned d = 0;
  uint64_t count = 1;
  const uint16_t top_after_record = ld16(ws::HEAP_TOP);
  for (;;) {
    ++p;  // the "(" or ","
    const int32_t b = eval_integer(p);
    if (b < 0) raise_error(err::BAD_DIM);
    if (b >= 65536) raise_error(err::DIM_SPACE);
    sizes[d++] = uint16_t(b + 1);
    count *= uint64_t(b) + 1;
    p = skip_spaces(p);
    if (DATA[p] != ',') break;
    if (count >= MAX_ELEMENTS || d == 255) raise_error(err::DIM_SPACE);
  }
  if (count > MAX_ELEMENTS) raise_error(err::DIM_SPACE);
  if (DATA[p] != ')') raise_error(err::MISSING_BRACKET);
  ++p;
  const uint32_t rec_value_phys = var_phys(rec_value);
  uint32_t value = rec_value_phys;
  // A bound's evaluation (a first FN call, say) may have put something on the
  // heap right after the new record, where the sizes and elements belong: the
  // record then moves to heap_top and takes the old one's place in its list.
  const bool moved = ld16(ws::HEAP_TOP) != top_after_record;
  const uint32_t rec = para_phys(rd16(link_place)), to = para_phys(ld16(ws::HEAP_TOP));
  const uint32_t head = rec_value_phys - rec;  // link and name
  if (moved) value = to + head;
  const unsigned element_size = rec_value.type == VT_REAL ? 5 : 4;
  const uint32_t data = value + 1 + 2 * d;
  reserve_block(data - DATA_BASE, count * element_size);
  if (moved) move_record(link_place, rec, to, head);
  for (unsigned k = 0; k < d; ++k) wr16(value + 1 + 2 * k, sizes[k]);
  wr8(value, uint8_t(d));
}

// DIM name size: the target receives the heap top's address.
void dim_block(VarRef target, uint16_t& p) {
  if ((target.type != VT_INT && target.type != VT_REAL) || DATA[uint16_t(p - 1)] == ')')
    raise_error(err::BAD_DIM);
  const uint32_t start = heap_top_address();
  store_number(target, int_num(int32_t(start)));
  const int32_t size = eval_integer(p);
  if (size < -1) raise_error(err::DIM_SPACE);
  reserve_block(start, uint64_t(int64_t(size) + 1));
}

}  // namespace

uint16_t stmt_dim(uint16_t p) {
  for (;;) {
    p = skip_spaces(p);
    VarLookup l = get_var_ref(p);
    if (l.result == Lookup::NotAName) raise_error(err::BAD_DIM);
    if (l.result == Lookup::Found) {
      // An existing array's subscripts have been read as an element access;
      // the ")" before the size refuses it.
      dim_block(l.ref, p);
    } else {
      VarRef r = create_var(p, l.link);
      if (DATA[p] == '(')
        dim_array(r, l.link, p);
      else
        dim_block(r, p);
    }
    p = skip_spaces(p);
    if (DATA[p] != ',') return p;
    ++p;
  }
}

}  // namespace kry
