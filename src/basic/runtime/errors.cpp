// raise_error: the message, the stack cut, ERR and ERL, then the throw.
#include "basic/runtime/errors.h"

#include <string>

#include "basic/runtime/basic_stack.h"
#include "basic/program/keyword_table.h"
#include "basic/program/program_lines.h"
#include "basic/runtime/workspace.h"
#include "basic/runtime/diagnostics.h"
#include "pc/not_yet.h"

namespace kry {

[[noreturn]] void raise_error_text(uint8_t n, uint16_t code_offset) {
  st16(ws::ERROR_MESSAGE, code_offset);
  uint16_t cut = ld16(ws::ON_ERROR_SP);
  if (cut == 0)
    stack_empty();
  else
    stack_set_position(cut);
  DATA[ws::ERR] = n;
  st16(ws::ERL, line_number_of(ld16(ws::STMT_PTR)));
  throw BasicError{n, code_offset};
}

[[noreturn]] void raise_error(uint8_t n) {
  // The message table ends at 45; a higher number (only machine code can ask
  // for one) carries the empty text, as the unused numbers 8, 35, 37, 44 do.
  raise_error_text(n, message_text_offset(n < MESSAGE_COUNT ? n : 8));
}

[[noreturn]] void raise_error_text(OwnText t) {
  raise_error_text(own_text_number(t), own_text_offset(t));
}

[[noreturn]] void not_yet(const char* what) { pc_not_yet(what); }

}  // namespace kry
