// Variables and the heap: static integers, dynamic variables in 54 lists of
// paragraph-aligned records, indirection, strings and their blocks.
#pragma once
#include <cstdint>
#include <cstring>

#include "core/errors.h"
#include "core/main_loop.h"
#include "core/workspace.h"
#include "values/evaluator.h"
#include "values/value.h"

namespace kry {

// CLEAR: lomem := top, heap_top := the first paragraph at or above it, every
// variable, FN and PROC list head := 0.
void clear_variables();

enum class Lookup : uint8_t { NotAName, NotFound, Found };
// The location first: it and the rest are returned in one register each.
struct VarLookup {
  VarRef ref;     // when Found
  // When NotFound: the physical address (MEM index) of the word a new
  // record's paragraph number is linked into: a list head in the workspace or
  // the link of the list's last record (which may lie above the first 64 KB).
  // p is then left on the name's first character, ready for create_var.
  uint32_t link;
  Lookup result;
};

// get_var_ref: indirection, static variables, dynamic variables and array
// elements (subscripts evaluated here). p moves past what was read; when the
// name is not found p stays on its first character. The inline part at the
// end of this file serves static variables and remembered lookups.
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

// FN and PROC definitions: records of the same format in the lists headed at
// ws::FN_LIST_HEAD and ws::PROC_LIST_HEAD. p is on the name's first character
// (just after the token); the stored name is compared from there. Found: p
// just past the name, ref at the record's value bytes.
VarLookup find_definition(uint16_t list_head, uint16_t& p);

Value load_value_full(VarRef r);
void store_number_full(VarRef r, Num n);
void store_string(VarRef r, StringRef s);

// How a stored name matched the text.
struct NameMatch {
  bool found;
  uint16_t end;    // text position after the last matched character
  uint8_t last;    // last stored name character (the type suffix or "(")
  uint8_t before;  // the character before a final "("
  uint8_t tail;    // stored name length
};

// The lookup cache: variable lookups at program text positions remember the
// record they found (and the decoded expressions, assignments and calls
// built on them). Anything that could change what a lookup finds (CLEAR,
// creating a record, a store through an indirection or into program text)
// starts a new epoch, which empties the cache; so must every other writer of
// memory that a program can aim anywhere (machine code, loading a file into
// memory, reading a file into a location).
inline uint32_t g_lookup_epoch = 1;
inline bool g_lookup_cache_off = false;
// Nothing is remembered at all (KRY_PLAIN=1): every lookup, expression and
// call is read from the text every time, for checking that remembering
// changes nothing a program can see.
inline bool g_remembering_off = false;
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

struct LookupCacheEntry {
  uint32_t epoch;
  uint16_t key;  // text position of the name's initial
  uint32_t rec;  // physical address of the record found
  NameMatch m;
};
constexpr unsigned LOOKUP_CACHE_SIZE = 1024;
inline LookupCacheEntry g_lookup_cache[LOOKUP_CACHE_SIZE];

// Physical address of a location.
inline uint32_t var_phys(VarRef r) { return seg_phys(r.seg, r.off); }
// An integer or real variable reached without indirection whose five bytes
// lie inside memory without wrapping: read and written directly.
inline bool plain_number_location(VarRef r) {
  const uint32_t a = var_phys(r);
  return !r.indirect && (r.type == vt::INT || r.type == vt::REAL) && r.off <= 0xFFFBu &&
         a <= MEM_SIZE - 5;
}
// The location at a BASIC address (a data-area offset).
inline VarRef basic_ref(uint32_t addr, uint8_t type) {
  FarAddr f = basic_far(addr);
  return VarRef{f.off, f.seg, type, true};
}

// The type of a name from its last character (or the one before a "(").
inline uint8_t type_of_suffix(uint8_t c) {
  return c == '$' ? vt::STRING : c == '%' ? vt::INT : vt::REAL;
}

inline VarLookup get_var_ref(uint16_t& p) {
  const uint8_t c = DATA[p];
  if (c >= '@' && c <= 'Z' && DATA[uint16_t(p + 1)] == '%') {
    // A static variable: @% or A% to Z% not followed by "(".
    const uint8_t after = DATA[uint16_t(p + 2)];
    if (after != '(' && after != '?' && after != '!' && after != '|') {
      p = uint16_t(p + 2);
      return VarLookup{VarRef{uint16_t(4 * (c - 64)), DATA_SEG, vt::INT}, 0, Lookup::Found};
    }
  }
  const LookupCacheEntry& e = g_lookup_cache[p % LOOKUP_CACHE_SIZE];
  if (e.key == p && e.epoch == g_lookup_epoch) {
    // A name found here before; binary indirection goes the long way.
    const uint32_t a = e.rec + 3 + e.m.tail;
    if (e.m.last != '(') {
      const uint8_t type = type_of_suffix(e.m.last);
      const uint8_t after = DATA[e.m.end];
      if (type == vt::STRING || (after != '?' && after != '!' && after != '|')) {
        p = e.m.end;
        return VarLookup{VarRef{uint16_t(a & 15), uint16_t(a >> 4), type}, 0, Lookup::Found};
      }
    } else {
      uint16_t q = uint16_t(e.m.end - 1);
      VarRef r = locate_element(a, type_of_suffix(e.m.before), q);
      const uint8_t after = DATA[q];
      if (r.type == vt::STRING || (after != '?' && after != '!' && after != '|')) {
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
  const uint8_t c = DATA[p];
  if (c >= '@' && c <= 'Z' && DATA[uint16_t(p + 1)] == '%') {
    const uint8_t after = DATA[uint16_t(p + 2)];
    if (after == '(' || after == '?' || after == '!' || after == '|') return false;
    p = uint16_t(p + 2);
    r = VarRef{uint16_t(4 * (c - 64)), DATA_SEG, vt::INT};
    return true;
  }
  const LookupCacheEntry& e = g_lookup_cache[p % LOOKUP_CACHE_SIZE];
  if (e.key != p || e.epoch != g_lookup_epoch || e.m.last == '(') return false;
  const uint8_t type = type_of_suffix(e.m.last);
  const uint8_t after = DATA[e.m.end];
  if (type != vt::STRING && (after == '?' || after == '!' || after == '|')) return false;
  const uint32_t a = e.rec + 3 + e.m.tail;
  r = VarRef{uint16_t(a & 15), uint16_t(a >> 4), type};
  p = e.m.end;
  return true;
}

// Integer and real locations that need no segment wrap are read and written
// inline; everything else goes the long way.
inline Value load_value(VarRef r) {
  if (r.type == vt::INT || r.type == vt::REAL) {
    const uint32_t a = var_phys(r);
    if (r.off <= 0xFFFBu && a <= MEM_SIZE - 5) {
      uint32_t w;
      std::memcpy(&w, MEM + a, 4);
      return Value::number(Num{w, r.type == vt::REAL ? MEM[a + 4] : uint8_t(0)});
    }
  } else if (r.type == vt::STRING) {
    // A string variable's descriptor: length, capacity, block paragraph; the
    // string is referred to where it lies in the data area.
    const uint32_t a = var_phys(r);
    if (r.off <= 0xFFFBu && a <= MEM_SIZE - 4) {
      const uint32_t len = MEM[a];
      const uint32_t block = uint32_t(MEM[a + 2] | (MEM[a + 3] << 8)) * 16;
      if (block >= DATA_BASE && block + len <= MEM_SIZE)
        return Value::string(StringRef{block - DATA_BASE, len});
    }
  }
  return load_value_full(r);
}

// The store of a number into the location at seg:off of the given type;
// the location's parts are passed apart so that no VarRef is assembled on
// the fast path.
inline void store_number_at(uint16_t off, uint16_t seg, uint8_t type, bool indirect, Num n) {
  if (!indirect && (type == vt::REAL || (type == vt::INT && n.e == 0))) {
    const uint32_t a = seg_phys(seg, off);
    // Not in the program text, where a store would change what lookups find.
    if (off <= 0xFFFBu && a <= MEM_SIZE - 5 &&
        (a + 5 <= DATA_BASE + ld16(ws::PAGE) || a >= DATA_BASE + ld16(ws::TOP))) {
      std::memcpy(MEM + a, &n.w, 4);
      if (type == vt::REAL) MEM[a + 4] = n.e;
      return;
    }
  }
  store_number_full(VarRef{off, seg, type, indirect}, n);
}
inline void store_number(VarRef r, Num n) { store_number_at(r.off, r.seg, r.type, r.indirect, n); }

inline VarRef locate_element(uint32_t arr, uint8_t type, uint16_t& p) {
  if (MEM[arr & MEM_MASK] != 1) return locate_element_full(arr, type, p);
  ++p;
  const int32_t i = eval_integer(p);
  const uint16_t w = uint16_t(MEM[(arr + 1) & MEM_MASK] | (MEM[(arr + 2) & MEM_MASK] << 8));
  const uint32_t size = w == 0 ? 0x10000u : w;
  if (i < 0 || uint32_t(i) >= size) raise_error(err::SUBSCRIPT);
  p = skip_spaces(p);
  if (DATA[p] != ')') raise_error(err::MISSING_BRACKET);
  ++p;
  const uint32_t a = arr + 3 + uint32_t(i) * (type == vt::REAL ? 5u : 4u);
  return VarRef{uint16_t(a & 15), uint16_t(a >> 4), type};
}

}  // namespace kry
