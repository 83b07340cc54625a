// INPUT and INPUT LINE from the keyboard: prompts, separators and
// variables in any order, each variable taking the next field of the typed
// line and asking for a new line when it is used up. INPUT# is a file
// statement.
#include "basic/os/line_editor.h"
#include "basic/program/tokens.h"
#include "basic/runtime/main_loop.h"
#include "basic/runtime/print_char.h"
#include "basic/statements/internal.h"
#include "basic/statements/statements.h"
#include "basic/values/evaluator.h"
#include "basic/variables/variables.h"

namespace kry {
namespace {

// The line buffer's last byte: a CR there is the "nothing typed yet" that
// the first variable finds.
constexpr uint16_t PENDING_TEXT = ws::LINE_BUFFER + 0xFF;

// A string literal of the program at p (just after its opening quote),
// written as it stands; two quotes stand for one.
uint16_t print_literal(uint16_t p) {
  for (;;) {
    const uint8_t c = DATA[p];
    if (c == CR) return p;
    ++p;
    if (c == '"') {
      if (DATA[p] != '"') return p;
      ++p;
    }
    print_char(c);
  }
}

// INPUT LINE's field: everything up to the CR, unchanged.
StringRef whole_line(uint16_t& d) {
  uint8_t* acc = DATA + ws::STRING_ACCUMULATOR;
  unsigned len = 0;
  while (DATA[d] != CR) acc[len++] = DATA[d++];
  acc[len] = CR;
  return StringRef{ws::STRING_ACCUMULATOR, uint16_t(len)};
}

}  // namespace

uint16_t stmt_input(uint16_t p) {
  if (DATA[p] == '#') return input_from_channel(p);
  const bool whole_lines = DATA[p] == tok::LINE;
  if (whole_lines) ++p;
  bool prompted = false;
  DATA[PENDING_TEXT] = CR;
  uint16_t text = PENDING_TEXT;
  for (;;) {
    p = skip_spaces(p);
    const uint8_t c = DATA[p];
    if (end_of_statement(p)) return p;
    if (c == ',' || c == ';') {
      ++p;
      prompted = !prompted;
    } else if (c == '"') {
      p = print_literal(uint16_t(p + 1));
      prompted = true;
    } else if (c == tok::TAB) {
      p = print_tab(uint16_t(p + 1));
      prompted = true;
    } else if (c == tok::SPC) {
      ++p;
      print_spaces(uint8_t(eval_integer_factor(p)));
      prompted = true;
    } else if (c == '\'') {
      ++p;
      print_newline();
      prompted = true;
    } else {
      VarRef r = get_or_create_var(p);
      if (DATA[text++] == CR) {
        if (!prompted) {
          print_char('?');
          print_char(' ');
        }
        read_line(ws::LINE_BUFFER);
        DATA[ws::COUNT] = 0;
        text = ws::LINE_BUFFER;
      }
      const StringRef field = whole_lines ? whole_line(text) : read_string_item(text);
      if (r.type & 0x80) store_string(r, field);
      else store_number(r, val_of_text(uint16_t(field.addr)));
      prompted = !prompted;
    }
  }
}

}  // namespace kry
