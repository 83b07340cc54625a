// Entry points that statement handlers share among themselves.
#pragma once
#include <cstdint>

#include "basic/values/value.h"

namespace kry {

// PROC with p just after the PROC token; from ON, the return position moves
// to the end of the ON statement. Returns the body position.
uint16_t call_proc(uint16_t p, bool from_on);

// ON ERROR with p just after the ERROR token.
uint16_t on_error(uint16_t p);

// PRINT's SPC: n spaces; and TAB( with the "(" already read.
void print_spaces(unsigned n);
uint16_t print_tab(uint16_t p);

// A string item of DATA or of a typed line at d: quoted (two quotes stand
// for one) or up to the next "," or CR with trailing spaces kept; spaces
// after it are skipped. Built in the string accumulator, a CR after it.
StringRef read_string_item(uint16_t& d);

}  // namespace kry
