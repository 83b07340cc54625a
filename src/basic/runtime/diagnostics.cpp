// Standard error through DOS handle 2.
#include "basic/runtime/diagnostics.h"

#include <string>

#include "pc/display/display.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_process.h"

namespace kry {

// Flushes the display before writing one line to handle 2, so earlier output keeps its place ahead
// of the message; stop_with_message then terminates directly, bypassing process_exit.
void tell_stderr(std::string_view text) {
  display_flush();
  std::string line = "kry: ";
  line += text;
  line += '\n';
  dos_write_bytes(2, reinterpret_cast<const uint8_t*>(line.data()), line.size());
}

[[noreturn]] void stop_with_message(std::string_view text, int exit_code) {
  tell_stderr(text);
  dos_terminate(exit_code);
}

}  // namespace kry
