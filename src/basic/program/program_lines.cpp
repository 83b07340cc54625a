// check_program, find_line, line_number_of, find_line_with_token.
#include "basic/program/program_lines.h"

#include "basic/runtime/errors.h"
#include "basic/runtime/process_exit.h"
#include "basic/runtime/print_char.h"
#include "basic/variables/variables.h"

namespace kry {

void check_program(bool complete) {
  // Kept in 32 bits so that a step past 0xFFFF shows as a value above 0x10000 instead of wrapping
  // to low memory.
  uint32_t p = page();
  for (;;) {
    uint8_t len = DATA[p];
    if (len == 0) {
      if (p + 3 > 0x10000) raise_error(err::NO_ROOM);
      st16(ws::TOP, uint16_t(p + 3));
      break;
    }
    p += len;
    if (p > 0x10000) raise_error(err::NO_ROOM);
    if (DATA[p - 1] != CR) {
      print_inline_text("Bad program");
      print_newline();
      process_exit();
    }
  }
  // p still points at the marker's length byte, so FF FF lands in the two bytes below TOP.
  if (complete) {
    DATA[p + 1] = 0xFF;
    DATA[p + 2] = 0xFF;
    clear_variables();
  }
}

LineSearch find_line(uint16_t n) {
  uint32_t p = page();
  while (p < 0x10000) {
    uint16_t num = line_number_at(uint16_t(p));
    uint8_t len = DATA[p];
    if (len == 0 || num >= n) return {uint16_t(p), num == n};
    p += len;
  }
  // Lines overwritten by the program itself run off the first 64 KB: the
  // search ends at the end marker that check_program recorded.
  return {uint16_t(ld16(ws::TOP) - 3), false};
}

uint16_t line_number_of(uint16_t pos) {
  uint32_t p = page();
  if (pos <= p) return 0;
  while (p < 0x10000) {
    uint8_t len = DATA[p];
    if (len == 0) return 0;
    // With a first line of length 10, PAGE+1 to PAGE+9 belong to it, and PAGE+10 is already the
    // next line.
    if (pos < p + len) return line_number_at(uint16_t(p));
    p += len;
  }
  return 0;
}

TokenSearch find_line_with_token(uint16_t from, uint8_t token) {
  uint32_t p = from;
  while (p < 0x10000) {
    uint8_t len = DATA[p];
    if (len == 0) return {uint16_t(p - 1), false};
    // Only the first text byte is compared, so a token after a leading space or later in the line
    // is passed over.
    if (DATA[p + line::TEXT] == token) return {uint16_t(p + line::TEXT), true};
    p += len;
  }
  return {0xFFFF, false};
}

}  // namespace kry
