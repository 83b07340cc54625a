// process_exit: its four steps.
#include "basic/runtime/process_exit.h"

#include "pc/dos/dos_process.h"
#include "basic/os/channels.h"
#include "basic/os/io_vectors.h"

namespace kry {

[[noreturn]] void process_exit(int code) {
  flush_input();
  close_every_handle();
  io_restore();
  dos_terminate(code);
}

}  // namespace kry
