// REPORT and ON ERROR [LOCAL | OFF].
#include "basic/runtime/errors.h"
#include "basic/runtime/main_loop.h"
#include "basic/runtime/module_code.h"
#include "basic/runtime/print_char.h"
#include "basic/program/tokens.h"
#include "basic/statements/control_stack.h"
#include "basic/statements/internal.h"
#include "basic/statements/statements.h"

namespace kry {

uint16_t stmt_report(uint16_t p) {
  print_expanded(code_phys(ld16(ws::ERROR_MESSAGE)));
  return p;
}

uint16_t on_error(uint16_t p) {
  p = skip_spaces(p);
  uint8_t c = DATA[p];
  if (c == tok::OFF) {
    st16(ws::ON_ERROR_PTR, 0);
    st16(ws::ON_ERROR_SP, 0);
    return uint16_t(p + 1);
  }
  if (c == tok::LOCAL) {
    const Block f = block_at(stack_push(frame::ON_ERROR_LOCAL_SIZE));
    f.set16(frame::at::KIND, frame::ON_ERROR_LOCAL);
    f.set16(frame::at::SAVED_SP, ld16(ws::ON_ERROR_SP));
    f.set16(frame::at::SAVED_PTR, ld16(ws::ON_ERROR_PTR));
    check_room();
    ++p;
    st16(ws::ON_ERROR_SP, stack_position());
  }
  // The handler is the text from here; it does not run now.
  st16(ws::ON_ERROR_PTR, p);
  return skip_line(p);
}

}  // namespace kry
