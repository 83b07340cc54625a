// Variables and the heap: static integers, dynamic variables in 54 lists of
// paragraph-aligned records, indirection, strings and their blocks.
#pragma once
#include <cstdint>

#include "core/workspace.h"
#include "values/value.h"

namespace kry {

// CLEAR: lomem := top, heap_top := the first paragraph at or above it, every
// variable, FN and PROC list head := 0.
void clear_variables();

enum class Lookup : uint8_t { NotAName, NotFound, Found };
struct VarLookup {
  Lookup result;
  VarRef ref;     // when Found
  // When NotFound: the physical address (MEM index) of the word a new
  // record's paragraph number is linked into: a list head in the workspace or
  // the link of the list's last record (which may lie above the first 64 KB).
  // p is then left on the name's first character, ready for create_var.
  uint32_t link;
};

// get_var_ref: indirection, static variables, dynamic variables and array
// elements (subscripts evaluated here). p moves past what was read; when the
// name is not found p stays on its first character.
VarLookup get_var_ref(uint16_t& p);
// get-or-create, as every assigning statement uses it: a missing variable is
// created; a missing array raises "Array" after its record is created; text
// that cannot start a name raises "Syntax error".
VarRef get_or_create_var(uint16_t& p);
// Appends a record at heap_top and links it in at link_place (a physical
// address, as VarLookup::link gives it). The stored name is the text from
// p + 1: p is on the variable's initial character, or, for a FN or PROC
// definition, on the FN or PROC token. p is left just past the name and
// suffix, on the "(" for an array. The value bytes are zero.
VarRef create_var(uint16_t& p, uint32_t link_place);

// FN and PROC definitions: records of the same format in the lists headed at
// ws::FN_LIST_HEAD and ws::PROC_LIST_HEAD. p is on the name's first character
// (just after the token); the stored name is compared from there. Found: p
// just past the name, ref at the record's value bytes.
VarLookup find_definition(uint16_t list_head, uint16_t& p);

Value load_value(VarRef r);
void store_number(VarRef r, Num n);
void store_string(VarRef r, StringRef s);

// The lookup cache: variable lookups at program text positions remember the
// record they found. Anything that could change what a lookup finds (CLEAR,
// creating a record, a store through an indirection or into program text)
// starts a new epoch, which empties the cache.
inline uint32_t g_lookup_epoch = 1;
inline bool g_lookup_cache_off = false;
inline void invalidate_lookups() { ++g_lookup_epoch; }
// A FOR or LOCAL frame holds a location reached through indirection: later
// stores through the frame cannot be told apart, so the cache stays off until
// the next CLEAR.
inline void note_indirect_frame(VarRef r) {
  if (r.indirect) {
    g_lookup_cache_off = true;
    invalidate_lookups();
  }
}

// Physical address of a location.
inline uint32_t var_phys(VarRef r) { return seg_phys(r.seg, r.off); }
// The location at a BASIC address (a data-area offset).
inline VarRef basic_ref(uint32_t addr, uint8_t type) {
  FarAddr f = basic_far(addr);
  return VarRef{f.off, f.seg, type, true};
}

// The type of a name from its last character (or the one before a "(").
inline uint8_t type_of_suffix(uint8_t c) {
  return c == '$' ? vt::STRING : c == '%' ? vt::INT : vt::REAL;
}

}  // namespace kry
