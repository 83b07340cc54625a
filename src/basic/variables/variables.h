// Variables and the heap: static integers, dynamic variables in 54 lists of
// paragraph-aligned records, indirection, strings and their blocks. The
// inline parts at the end serve static variables and remembered lookups, and
// read and write integer and real locations directly.
#pragma once
#include <cstdint>

#include "basic/program/char_class.h"
#include "basic/remember/lookups.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/main_loop.h"
#include "basic/runtime/workspace.h"
#include "basic/values/evaluator.h"
#include "basic/values/value.h"

namespace kry {

// CLEAR: lomem := top, heap_top := the first paragraph at or above it, every
// variable, FN and PROC list head := 0.
void clear_variables();

enum class Lookup : uint8_t { NotAName, NotFound, Found };
// The location first: it and the rest are returned in one register each.
struct VarLookup {
  VarRef ref;     // when Found
  // When NotFound: the physical address of the word a new record's paragraph
  // number is linked into: a list head in the workspace or the link of the
  // list's last record (which may lie above the first 64 KB). p is then left
  // on the name's first character, ready for create_var.
  uint32_t link;
  Lookup result;
};

// get_var_ref: indirection, static variables, dynamic variables and array
// elements (subscripts evaluated here). p moves past what was read; when the
// name is not found p stays on its first character.
VarLookup get_var_ref_full(uint16_t& p);
inline VarLookup get_var_ref(uint16_t& p);
// The element of the array whose value (dimension count) is at physical
// address arr: p on the "(", left after the ")". One dimension, the usual
// case, is served inline.
VarRef locate_element_full(uint32_t arr, uint8_t type, uint16_t& p);
inline VarRef locate_element(uint32_t arr, uint8_t type, uint16_t& p);
// The array named at p, found without evaluating anything: the physical
// address of its value, its element type and the position of its "(".
bool find_array_value(uint16_t p, uint32_t& arr, uint8_t& type, uint16_t& paren);
// get-or-create, as every assigning statement uses it: a missing variable is
// created; a missing array raises "Array" after its record is created; text
// that cannot start a name raises "Syntax error" (or the error given: a
// formal parameter that is no name is "Arguments").
VarRef get_or_create_var(uint16_t& p, uint8_t not_a_name_error = err::SYNTAX);
// Appends a record at heap_top and links it in at link_place (a physical
// address, as VarLookup::link gives it). The stored name is the text from
// p + 1: p is on the variable's initial character, or, for a FN or PROC
// definition, on the FN or PROC token. p is left just past the name and
// suffix, on the "(" for an array. The value bytes are zero.
VarRef create_var(uint16_t& p, uint32_t link_place);
// A record moves to the heap top, where a new block at its old place would
// have overwritten what follows it: `head` bytes (its link and name) are
// copied and the list link is pointed at the new place.
void move_record(uint32_t link_place, uint32_t from, uint32_t to, uint32_t head);

// FN and PROC definitions: records of the same format in the lists headed at
// ws::FN_LIST_HEAD and ws::PROC_LIST_HEAD. p is on the name's first character
// (just after the token); the stored name is compared from there. Found: p
// just past the name, ref at the record's value bytes.
VarLookup find_definition(uint16_t list_head, uint16_t& p);

Value load_value_full(VarRef r);
void store_number_full(VarRef r, Num n);
void store_string(VarRef r, StringRef s);

// Would heap_top = new_top pass check_room? Tested before a record or block
// is written, so that a failing allocation writes nothing over the stack.
bool heap_fits(uint32_t new_top);
// heap_top := new_top, or "No room".
void claim_heap(uint32_t new_top);

// Whether the remembered lookup at p still names the record the list walk
// finds now (the plain path of a lookup, for Check mode).
bool lookup_agrees(uint16_t p, const RememberedLookup* e);

// Physical address of a location.
inline uint32_t var_phys(VarRef r) { return seg_phys(r.seg, r.off); }
// The location at a physical address.
inline VarRef ref_at_phys(uint32_t a, uint8_t type) {
  return VarRef{uint16_t(a & 15), uint16_t(a >> 4), type};
}
// The location at a BASIC address (a data-area offset), reached through
// indirection.
inline VarRef basic_ref(uint32_t addr, uint8_t type) {
  const Far f = basic_far(addr);
  return VarRef{f.off, f.seg, type, true};
}
// An integer or real variable reached without indirection whose five bytes
// need no segment wrap: read and written directly.
inline bool plain_number_location(VarRef r) {
  return !r.indirect && (r.type == VT_INT || r.type == VT_REAL) && r.off <= 0xFFFBu;
}

// The type of a name from its last character (or the one before a "(").
inline uint8_t type_of_suffix(uint8_t c) {
  return c == '$' ? VT_STRING : c == '%' ? VT_INT : VT_REAL;
}
// The location type of the indirection operators ?, ! and |.
inline uint8_t indirection_type(uint8_t c) { return c == '?' ? VT_BYTE : c == '!' ? VT_INT : VT_WORD; }

// Whether n bytes at physical address a overlap the program text.
inline bool in_program_text(uint32_t a, uint32_t n) {
  return a + n > DATA_BASE + ld16(ws::PAGE) && a < DATA_BASE + ld16(ws::TOP);
}

// ---- Remembered lookups and static variables ----------------------------

inline VarRef static_variable(uint8_t c) {
  return VarRef{uint16_t(ws::STATIC_INTS + 4 * (c - 'A')), DATA_SEG, VT_INT};
}
// @% or A% to Z% at p, not followed by "(" or a binary indirection.
inline bool static_variable_at(uint16_t p) {
  const uint8_t c = DATA[p];
  if (c < '@' || c > 'Z' || DATA[uint16_t(p + 1)] != '%') return false;
  const uint8_t after = DATA[uint16_t(p + 2)];
  return after != '(' && !is_binary_indirection(after);
}

inline const RememberedLookup* remembered_lookup(uint16_t p) {
  const RememberedLookup* e = g_remembered_lookups.find(p);
  if (e) remember::verify(remember::Kind::Lookup, p, "the record it finds", lookup_agrees, p, e);
  return e;
}

inline VarLookup get_var_ref(uint16_t& p) {
  if (static_variable_at(p)) {
    const uint8_t c = DATA[p];
    p = uint16_t(p + 2);
    return VarLookup{static_variable(c), 0, Lookup::Found};
  }
  if (const RememberedLookup* e = remembered_lookup(p)) {
    // A name found here before; binary indirection goes the long way.
    const uint32_t a = e->record + 3 + e->match.tail;
    if (e->match.last != '(') {
      const uint8_t type = type_of_suffix(e->match.last);
      if (type == VT_STRING || !is_binary_indirection(DATA[e->match.end])) {
        p = e->match.end;
        return VarLookup{ref_at_phys(a, type), 0, Lookup::Found};
      }
    } else {
      uint16_t q = uint16_t(e->match.end - 1);
      VarRef r = locate_element(a, type_of_suffix(e->match.before), q);
      if (r.type == VT_STRING || !is_binary_indirection(DATA[q])) {
        p = q;
        return VarLookup{r, 0, Lookup::Found};
      }
    }
  }
  return get_var_ref_full(p);
}

// A static variable, or a simple variable whose lookup here is remembered,
// found without evaluating anything (no array, no indirection after it):
// p moves past the name. False, with nothing done, for anything else.
inline bool plain_variable_at(uint16_t& p, VarRef& r) {
  if (static_variable_at(p)) {
    r = static_variable(DATA[p]);
    p = uint16_t(p + 2);
    return true;
  }
  const RememberedLookup* e = remembered_lookup(p);
  if (!e || e->match.last == '(') return false;
  const uint8_t type = type_of_suffix(e->match.last);
  if (type != VT_STRING && is_binary_indirection(DATA[e->match.end])) return false;
  r = ref_at_phys(e->record + 3 + e->match.tail, type);
  p = e->match.end;
  return true;
}

// ---- Reading and writing locations --------------------------------------

inline Num load_number_at(uint32_t a, uint8_t type) {
  return Num{rd32(a), type == VT_REAL ? rd8(a + 4) : 0u};
}
// The same for a place known to lie inside the array.
inline Num load_number_in(Block b, uint8_t type) {
  return Num{b.get32(0), type == VT_REAL ? b.get8(4) : 0u};
}

// Integer and real locations that need no segment wrap, and string
// variables whose string lies in the data area, are read inline; everything
// else goes the long way.
inline Value load_value(VarRef r) {
  if (r.off <= 0xFFFBu) {
    const uint32_t a = var_phys(r);
    if ((r.type == VT_INT || r.type == VT_REAL) && inside_memory(a, 5))
      return Value::number(load_number_in(block_at(a), r.type));
    if (r.type == VT_STRING) {
      // A string variable's descriptor: length, capacity, block paragraph;
      // the string is referred to where it lies in the data area.
      const uint32_t len = rd8(a);
      const uint32_t block = para_phys(rd16(a + 2));
      if (block >= DATA_BASE && block + len <= MEM_SIZE)
        return Value::string(StringRef{block - DATA_BASE, len});
    }
  }
  return load_value_full(r);
}

// The store of a number into the location at seg:off of the given type;
// the location's parts are passed apart so that no VarRef is assembled on
// the fast path. A location that may lie anywhere (reached through
// indirection, or kept in a FOR or LOCAL frame) is written as an outside
// write, which the memory's write watch sees; one of the interpreter's own
// stores that lands in the program text forgets what is remembered.
inline void store_number_at(uint16_t off, uint16_t seg, uint8_t type, bool anywhere, Num n) {
  if ((type == VT_REAL || (type == VT_INT && n.e == 0)) && off <= 0xFFFBu) {
    const uint32_t a = seg_phys(seg, off);
    if (inside_memory(a, 5)) {
      const uint32_t len = type == VT_REAL ? 5 : 4;
      if (anywhere)
        note_outside_write(a, len);
      else if (in_program_text(a, len)) [[unlikely]]
        remember::forget_all(remember::Reason::TextStored);
      const Block b = block_at(a);
      b.set32(0, n.w);
      if (type == VT_REAL) b.set8(4, uint8_t(n.e));
      return;
    }
  }
  store_number_full(VarRef{off, seg, type, anywhere}, n);
}
inline void store_number(VarRef r, Num n) { store_number_at(r.off, r.seg, r.type, r.indirect, n); }

inline VarRef locate_element(uint32_t arr, uint8_t type, uint16_t& p) {
  if (rd8(arr) != 1) return locate_element_full(arr, type, p);
  ++p;
  const int32_t i = eval_integer(p);
  const uint16_t w = rd16(arr + 1);
  const uint32_t size = w == 0 ? 0x10000u : w;
  if (i < 0 || uint32_t(i) >= size) raise_error(err::SUBSCRIPT);
  p = skip_spaces(p);
  if (DATA[p] != ')') raise_error(err::MISSING_BRACKET);
  ++p;
  return ref_at_phys(arr + 3 + uint32_t(i) * (type == VT_REAL ? 5u : 4u), type);
}

}  // namespace kry
