// CALL and USR: the built-in entry addresses run their routines; machine
// code proper needs the processor, which is not built yet.
#include "basic/os/os_entries.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/main_loop.h"
#include "basic/runtime/workspace.h"
#include "basic/statements/statements.h"
#include "basic/values/evaluator.h"
#include "basic/values/function_routines.h"

namespace kry {
namespace {

// A% to Z% lie at 4 * (code - 64): A% at STATIC_INTS.
int32_t static_int(char name) { return int32_t(ld32(uint16_t(ws::STATIC_INTS + 4 * (name - 'A')))); }

// Runs the code at address; the result is DX:AX as the code leaves them.
int32_t enter_code(uint32_t address) {
  EntryRegisters r{uint16_t(static_int('A')), 0, uint8_t(static_int('X')), uint8_t(static_int('Y'))};
  r.dx = uint16_t(r.y << 8 | r.x);
  if (!run_os_entry(address, r)) not_yet("machine code (CALL and USR)");
  return int32_t(uint32_t(r.dx) << 16 | r.ax);
}

}  // namespace

uint16_t stmt_call(uint16_t p) {
  const uint32_t address = uint32_t(eval_integer(p));
  p = skip_spaces(p);
  if (DATA[p] == ',') not_yet("machine code (CALL with parameters)");
  enter_code(address);
  return p;
}

Value fn_usr(uint16_t& p) { return int_value(enter_code(uint32_t(eval_integer_factor(p)))); }

}  // namespace kry
