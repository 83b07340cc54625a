// A fresh machine.
#include "basic/runtime/interpreter_state.h"

#include "basic/remember/remember.h"
#include "basic/screen/stream_text.h"
#include "pc/machine.h"

namespace kry {

// Rebuilds the whole state from defaults; exit_on_error is false again until run_module sets it.
void reset_machine() {
  pc_reset();
  g_interp = InterpreterState{};
  remember::reset();
  stream_reset();
}

}  // namespace kry
