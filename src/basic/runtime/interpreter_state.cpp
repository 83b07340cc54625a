// A fresh machine.
#include "basic/runtime/interpreter_state.h"

#include "basic/remember/remember.h"
#include "pc/machine.h"

namespace kry {

void reset_machine() {
  pc_reset();
  g_interp = InterpreterState{};
  remember::reset();
}

}  // namespace kry
