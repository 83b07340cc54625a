// Direct console input over the BIOS keyboard buffer.
#include "pc/dos/dos_console.h"

#include "pc/bios/keyboard.h"

namespace kry {
namespace {

// The scan code of an extended key whose 0 has been delivered (0: none).
uint8_t g_pending_scan = 0;

}  // namespace

bool dos_direct_input(uint8_t& c) {
  if (g_pending_scan) {
    c = g_pending_scan;
    g_pending_scan = 0;
    return true;
  }
  uint16_t key = 0;
  if (!bios_key_take(key)) {
    bios_keyboard_fill(0);
    if (!bios_key_take(key)) return false;
  }
  c = uint8_t(key);
  if (c == 0) g_pending_scan = uint8_t(key >> 8);
  return true;
}

bool dos_wait_input(int wait_ms) {
  if (g_pending_scan) return true;
  uint16_t key = 0;
  if (bios_key_peek(key)) return true;
  bios_keyboard_fill(wait_ms);
  return bios_key_peek(key);
}

bool dos_input_ended() { return !g_pending_scan && bios_keyboard_ended(); }

void dos_console_reset() { g_pending_scan = 0; }

}  // namespace kry
