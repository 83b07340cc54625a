// READ and RESTORE over the program's DATA lines.
#include "basic/runtime/main_loop.h"
#include "basic/program/program_lines.h"
#include "basic/program/tokens.h"
#include "basic/statements/internal.h"
#include "basic/statements/statements.h"
#include "basic/values/evaluator.h"
#include "basic/variables/variables.h"

namespace kry {

// Copies one item into the accumulator and leaves d on what follows it, normally the comma or CR.
// The result points into the accumulator, so it must be used before the next string work.
StringRef read_string_item(uint16_t& d) {
  d = skip_spaces(d);
  uint8_t* acc = DATA + ws::STRING_ACCUMULATOR;
  unsigned len = 0;
  if (DATA[d] == '"') {
    ++d;
    for (;;) {
      uint8_t c = DATA[d];
      if (c == CR) break;
      ++d;
      // A doubled quote stands for one: "a""b" gives a"b. A CR ends the item even without a
      // closing quote.
      if (c == '"') {
        if (DATA[d] != '"') break;
        ++d;
      }
      // Characters past 255 are scanned but dropped, which leaves room for the CR after the text.
      if (len < 255) acc[len++] = c;
    }
  } else {
    // Spaces before the comma or CR are part of an unquoted item.
    for (uint8_t c; (c = DATA[d]) != ',' && c != CR; ++d)
      if (len < 255) acc[len++] = c;
  }
  d = skip_spaces(d);
  acc[len] = CR;
  return StringRef{ws::STRING_ACCUMULATOR, uint16_t(len)};
}

uint16_t stmt_read(uint16_t p) {
  if (DATA[p] == '#') return input_from_channel(p);
  for (;;) {
    p = skip_spaces(p);
    // The variable is found anew for each item, after the previous one was stored, so READ N, A(N)
    // uses the N just read.
    VarRef r = get_or_create_var(p);
    uint16_t d = ld16(ws::DATA_POINTER);
    // The pointer rests on the byte before the next item, and the increment steps over it. A CR
    // there means the line is used up.
    if (DATA[d++] == CR) {
      // d is the next line: the next one that starts with DATA.
      TokenSearch t = find_line_with_token(d, tok::DATA);
      if (!t.found) raise_error(err::OUT_OF_DATA);
      d = uint16_t(t.pos + 1);
    }
    // Bit 7 of the type selects the string path. Numeric items go through the evaluator, so they
    // may be whole expressions.
    if (r.type & 0x80) {
      StringRef s = read_string_item(d);
      // The pointer moves on before the store, so an item counts as read even if storing it raises
      // an error.
      st16(ws::DATA_POINTER, d);
      store_string(r, s);
    } else {
      Num n = eval_number(d);
      st16(ws::DATA_POINTER, d);
      store_number(r, n);
    }
    p = skip_spaces(p);
    if (DATA[p] != ',') return p;
    ++p;
  }
}

uint16_t stmt_restore(uint16_t p) {
  uint16_t from = page();
  if (!end_of_statement(p)) {
    LineSearch s = find_line(uint16_t(eval_integer_factor(p)));
    if (!s.exact) raise_error(err::NO_SUCH_LINE);
    from = s.pos;
  }
  st16(ws::DATA_POINTER, find_line_with_token(from, tok::DATA).pos);
  return p;
}

}  // namespace kry
