// process_exit: its four steps.
#include "core/process_exit.h"

#include "core/errors.h"
#include "os/channels.h"
#include "os/io_vectors.h"

namespace kry {

[[noreturn]] void process_exit(int code) {
  flush_input();
  close_every_handle();
  io_restore();
  throw ProcessExit{code};
}

}  // namespace kry
