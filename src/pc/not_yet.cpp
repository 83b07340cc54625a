// The stop for unbuilt parts: the display flushed first, so the message
// follows what the program showed, then the process ends through DOS.
#include "pc/not_yet.h"

#include <string>

#include "pc/display/display.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_process.h"

namespace kry {

[[noreturn]] void pc_not_yet(const char* what) {
  display_flush();
  std::string line = "kry: not built yet: ";
  line += what;
  line += '\n';
  dos_write_bytes(2, reinterpret_cast<const uint8_t*>(line.data()), line.size());
  dos_terminate(NOT_YET_EXIT);
}

}  // namespace kry
