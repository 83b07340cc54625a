// The PC's power-on state and its connection to the host.
#include "pc/machine.h"

#include "pc/bios/keyboard.h"
#include "pc/bios/video.h"
#include "pc/dos/dos_clock.h"
#include "pc/dos/dos_console.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_memory.h"
#include "pc/dos/dos_process.h"
#include "pc/host_link.h"
#include "pc/memory.h"

namespace kry {

// Returns the emulated PC's parts to their first state and stores the host link. Memory is cleared
// before the device resets, so what they write there is kept. A pending termination request is
// dropped.
void pc_reset() {
  memory_clear();
  set_watch_handler(nullptr);
  dos_memory_reset();
  dos_clock_reset();
  dos_files_reset();
  bios_keyboard_reset();
  video_reset();
  dos_console_reset();
  g_termination_signal = 0;
  if (g_host.display) g_host.display->reset();
}

void pc_connect(const host::Host& host) { g_host = host; }

}  // namespace kry
