// REPORT and ON ERROR [LOCAL | OFF].
#include "core/errors.h"
#include "core/main_loop.h"
#include "core/module_code.h"
#include "core/print.h"
#include "statements/statements.h"

namespace kry {

uint16_t stmt_report(uint16_t p) {
  print_expanded(code_phys(ld16(ws::ERROR_MESSAGE)));
  return p;
}

}  // namespace kry
