// PRINT to the screen: items, separators, @% field widths, TAB, SPC and hex.
// PRINT# (records to a channel) is a file statement.
#include "basic/runtime/errors.h"
#include "basic/runtime/main_loop.h"
#include "basic/runtime/print_char.h"
#include "basic/program/tokens.h"
#include "basic/os/io_vectors.h"
#include "basic/statements/internal.h"
#include "basic/statements/statements.h"
#include "basic/values/evaluator.h"
#include "basic/numbers/number_conversion.h"

namespace kry {

// Sends the spaces in blocks of up to 32 from one constant array: n = 70 goes out as 32, 32 and 6,
// and n = 0 prints nothing.
void print_spaces(unsigned n) {
  static constexpr uint8_t SPACES[32] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                         ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                         ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  while (n > 0) {
    const unsigned k = n < sizeof SPACES ? n : unsigned(sizeof SPACES);
    print_text(SPACES, k);
    n -= k;
  }
}

// TAB( with the "(" already read: column on this line, or x,y on the screen.
uint16_t print_tab(uint16_t p) {
  int32_t x = eval_integer(p);
  p = skip_spaces(p);
  if (DATA[p] == ',') {
    ++p;
    int32_t y = eval_integer(p);
    // Both coordinates and the bracket are dealt with before the first byte goes out, so an error
    // in any of them never leaves a half-sent sequence.
    check_bracket(p);
    // Sent straight to the output vector: COUNT does not change.
    write_char_vector(31);
    write_char_vector(uint8_t(x));
    write_char_vector(uint8_t(y));
    return p;
  }
  check_bracket(p);
  // Only the low byte of the column counts: TAB(300) goes to column 44.
  uint8_t col = uint8_t(x);
  uint8_t count = DATA[ws::COUNT];
  if (col == count) return p;
  // A column already passed is reached on a new line. COUNT is read again below, because the
  // newline may have changed it since count was taken.
  if (col < count) print_newline();
  print_spaces(uint8_t(col - DATA[ws::COUNT]));
  return p;
}

// Works through the items from left to right. field and hex carry over from one item to the next
// until a separator resets them, so a "~" holds for the numbers after it up to the next ";" or
// ",".
uint16_t stmt_print(uint16_t p) {
  if (DATA[p] == '#') return print_to_channel(p);
  uint8_t field = DATA[ws::AT_PERCENT];
  bool hex = false;
  bool no_newline = false;
  for (;;) {
    if (end_of_statement(p)) {
      if (!no_newline) print_newline();
      return p;
    }
    // Anything after a ";" cancels it, so only a ";" that comes last in the statement holds back
    // the final newline.
    no_newline = false;
    uint8_t c = DATA[p++];
    switch (c) {
      case '~': hex = true; break;
      case ';':
        // Field 0 turns off padding for the numbers that follow, until a "," brings the @% width
        // back.
        field = 0;
        hex = false;
        no_newline = true;
        break;
      case ',': {
        uint8_t w = DATA[ws::AT_PERCENT];
        uint8_t count = DATA[ws::COUNT];
        // Moves on to the next multiple of the width: with w = 10 and COUNT = 13, r is 3 and 7
        // spaces follow. A zero width must not reach the % operator.
        if (w != 0 && count != 0) {
          unsigned r = count % w;
          if (r != 0) print_spaces(w - r);
        }
        field = w;
        hex = false;
        break;
      }
      case tok::TAB: p = print_tab(p); break;
      case tok::SPC: print_spaces(uint8_t(eval_integer_factor(p))); break;
      case '\'': print_newline(); break;
      default: {
        // The byte belongs to the expression, so the evaluator has to start on it again.
        --p;
        Value v = eval_expr(p);
        if (v.is_string()) {
          string_to_accumulator(v.str);
          const uint8_t* s = DATA + ws::STRING_ACCUMULATOR;
          print_text(s, v.str.len);
        } else {
          uint8_t text[256];
          unsigned len = hex ? format_hex(v.num, text) : format_number(v.num, ld32(ws::AT_PERCENT), text);
          // Numbers are set to the right of the field: 3 characters in a field of 10 get 7 spaces
          // first. A longer number is printed whole, and strings are not padded.
          if (len < field) print_spaces(field - len);
          print_text(text, len);
        }
        break;
      }
    }
  }
}

}  // namespace kry
