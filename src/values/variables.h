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
  uint16_t link;  // when NotFound: data-area offset of the word to link a new record into
};

// get_var_ref: indirection, static variables, dynamic variables and array
// elements (subscripts evaluated here). p moves past what was read.
VarLookup get_var_ref(uint16_t& p);
// get-or-create, as every assigning statement uses it: a missing variable is
// created; a missing array raises "Array" after its record is created; text
// that cannot start a name raises "Syntax error".
VarRef get_or_create_var(uint16_t& p);
// Appends a record for the name at p to the list at link_place.
VarRef create_var(uint16_t& p, uint16_t link_place);

// FN and PROC definitions: records of the same format in the lists headed at
// ws::FN_LIST_HEAD and ws::PROC_LIST_HEAD. p is on the name's first character.
VarLookup find_definition(uint16_t list_head, uint16_t& p);

Value load_value(VarRef r);
void store_number(VarRef r, Num n);
void store_string(VarRef r, StringRef s);

}  // namespace kry
