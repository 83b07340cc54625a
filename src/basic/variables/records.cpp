// Variable records on the heap: room for them, making one, moving one, and
// CLEAR.
#include "basic/program/char_class.h"
#include "basic/remember/remember.h"
#include "basic/runtime/basic_stack.h"
#include "basic/variables/variables.h"

namespace kry {

namespace {
// Keeps records on a heap counted in 16-byte paragraphs, each starting with a link word that
// chains it into a list. create_var appends at HEAP_TOP once claim_heap has agreed, and
// get_or_create_var hands it the link place of a failed lookup. Creating, moving and clearing all
// drop the remembered lookups, which hold record addresses, and then set new watches.
constexpr unsigned MAX_NAME = 255;
}

bool heap_fits(uint32_t new_top) {
  const int64_t s = int64_t(stack_addr()) - 506;
  // The new top must fit the 16-bit HEAP_TOP word. With stack_addr 0x8000, s is 32262 and s >> 4
  // is 2016, so it may reach DATA_SEG + 2016.
  return s >= 0 && new_top <= 0xFFFF && uint32_t(DATA_SEG) + uint32_t(s >> 4) >= new_top;
}

void claim_heap(uint32_t new_top) {
  if (!heap_fits(new_top)) raise_no_room();
  st16(ws::HEAP_TOP, uint16_t(new_top));
}

void clear_variables() {
  const uint16_t top = ld16(ws::TOP);
  st16(ws::LOMEM, top);
  st16(ws::HEAP_TOP, uint16_t(DATA_SEG + ((uint32_t(top) + 15) >> 4)));
  for (uint16_t a = ws::VAR_LIST_HEADS; a < ws::PAGE; a += 2) st16(a, 0);
  // Every record is gone: only the program text stays watched.
  remember::forget_all(remember::Reason::VariablesCleared);
  unwatch_all();
  remember::watch_program_text();
}

VarRef create_var(uint16_t& p, uint32_t link_place) {
  const uint16_t q = uint16_t(p + 1);
  unsigned n = 0;
  while (is_name_char(DATA[uint16_t(q + n)])) {
    if (++n > MAX_NAME) raise_error(err::SYNTAX);
  }
  const uint8_t c = DATA[uint16_t(q + n)];
  uint8_t type;
  if (c == '$' || c == '%') {
    ++n;
    type = type_of_suffix(c);
    if (DATA[uint16_t(q + n)] == '(') ++n;
  } else {
    type = VT_REAL;
    if (c == '(') ++n;
  }
  const unsigned value_size = type == VT_REAL ? 5 : 4;
  const uint16_t para = ld16(ws::HEAP_TOP);
  const uint32_t rec = para_phys(para);
  // Claimed before any write, so "No room" leaves the lists untouched. The size rounds up: a real
  // with n = 9 takes 17 bytes, hence two paragraphs.
  claim_heap(para + (2 + n + 1 + value_size + 15) / 16);
  remember::forget_all(remember::Reason::RecordCreated);
  wr16(link_place, para);
  wr16(rec, 0);
  for (unsigned i = 0; i < n; ++i) wr8(rec + 2 + i, DATA[uint16_t(q + i)]);
  for (unsigned i = 0; i <= value_size; ++i) wr8(rec + 2 + n + i, 0);
  // Its link and name (with the zero after it) are what lookups depend on.
  remember::watch_record(rec, 2 + n + 1);
  const bool array = n > 0 && DATA[uint16_t(q + n - 1)] == '(';
  // The bracket is part of the stored name, yet p steps back onto it so that get_or_create_var can
  // detect an array.
  p = uint16_t(q + n - (array ? 1 : 0));
  return ref_at_phys(rec + 3 + n, type);
}

void move_record(uint32_t link_place, uint32_t from, uint32_t to, uint32_t head) {
  move_in_memory(to, from, head);
  wr16(link_place, uint16_t(to >> 4));
  remember::forget_all(remember::Reason::RecordMoved);
  remember::watch_record(to, head);
}

VarRef get_or_create_var(uint16_t& p, uint8_t not_a_name_error) {
  VarLookup l = get_var_ref(p);
  if (l.result == Lookup::Found) return l.ref;
  if (l.result == Lookup::NotAName) raise_error(not_a_name_error);
  VarRef r = create_var(p, l.link);
  if (DATA[p] == '(') raise_error(err::ARRAY);
  return r;
}

}  // namespace kry
