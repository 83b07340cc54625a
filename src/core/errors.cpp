// raise_error: the message, the stack cut, ERR and ERL, then the throw.
#include "core/errors.h"

#include <cstdio>

#include "core/basic_stack.h"
#include "core/keyword_table.h"
#include "core/program.h"
#include "core/workspace.h"
#include "host/host_output.h"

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

[[noreturn]] void not_yet(const char* what) {
  host_flush();
  std::fprintf(stderr, "kry: not built yet: %s\n", what);
  throw ProcessExit{255};
}

}  // namespace kry
