// The BIOS key buffer in the BIOS data area and the keyboard interrupt that
// fills it from the connected key source.
#include "pc/bios/keyboard.h"

#include "pc/display/display.h"
#include "pc/host_link.h"
#include "pc/memory.h"

namespace kry {
namespace {

bool g_input_ended = false;

uint16_t next_place(uint16_t at) {
  at = uint16_t(at + 2);
  return at >= bda::KBD_BUFFER_END ? bda::KBD_BUFFER_START : at;
}

bool valid_place(uint16_t at) {
  return at >= bda::KBD_BUFFER_START && at < bda::KBD_BUFFER_END && (at & 1) == 0;
}

// Head and tail outside the buffer (memory that no power-on has set up, or
// that a program wrote over) start it again empty.
void check_pointers() {
  if (!valid_place(rd16(bda::KBD_HEAD)) || !valid_place(rd16(bda::KBD_TAIL))) {
    wr16(bda::KBD_HEAD, bda::KBD_BUFFER_START);
    wr16(bda::KBD_TAIL, bda::KBD_BUFFER_START);
  }
}

bool buffer_empty() {
  check_pointers();
  return rd16(bda::KBD_HEAD) == rd16(bda::KBD_TAIL);
}

// Takes keys from the host while there is room; the first look waits up to
// wait_ms when the buffer is empty.
void take_from_host(int wait_ms) {
  host::KeySource* keys = g_host.keys;
  if (!keys) {
    g_input_ended = true;
    return;
  }
  int wait = buffer_empty() ? wait_ms : 0;
  // Whatever was written before a wait (a prompt) is seen while waiting.
  if (wait != 0 && g_host.display) display_flush();
  while (next_place(rd16(bda::KBD_TAIL)) != rd16(bda::KBD_HEAD)) {
    uint16_t key = 0;
    const host::KeyWait got = keys->next_key(wait, key);
    if (got == host::KeyWait::Ended) g_input_ended = true;
    if (got != host::KeyWait::Key) return;
    bios_key_store(key);
    wait = 0;
  }
}

}  // namespace

void bios_keyboard_reset() {
  wr16(bda::KBD_HEAD, bda::KBD_BUFFER_START);
  wr16(bda::KBD_TAIL, bda::KBD_BUFFER_START);
  wr8(bda::SHIFT_FLAGS, 0);
  g_input_ended = false;
}

bool bios_key_store(uint16_t key) {
  check_pointers();
  const uint16_t tail = rd16(bda::KBD_TAIL);
  const uint16_t next = next_place(tail);
  if (next == rd16(bda::KBD_HEAD)) return false;
  wr16(bda::BASE + tail, key);
  wr16(bda::KBD_TAIL, next);
  return true;
}

void bios_keyboard_fill(int wait_ms) { take_from_host(wait_ms); }

void bios_keyboard_tick() {
  if (g_host.display) display_refresh();
  host::KeySource* keys = g_host.keys;
  if (!keys || !keys->worth_looking()) return;
  if (keys->typed_ahead() && !buffer_empty()) return;
  take_from_host(0);
}

uint16_t bios_key_tail() {
  check_pointers();
  return rd16(bda::KBD_TAIL);
}

bool bios_key_peek(uint16_t& key) {
  if (buffer_empty()) return false;
  key = rd16(bda::BASE + rd16(bda::KBD_HEAD));
  return true;
}

bool bios_key_take(uint16_t& key) {
  if (!bios_key_peek(key)) return false;
  wr16(bda::KBD_HEAD, next_place(rd16(bda::KBD_HEAD)));
  return true;
}

uint8_t bios_shift_state() {
  // The keyboard interrupt keeps the flags byte as the keys go down and up;
  // here the host's state is taken whenever it is asked for.
  if (g_host.keys) wr8(bda::SHIFT_FLAGS, g_host.keys->shift_state());
  return rd8(bda::SHIFT_FLAGS);
}

bool bios_keyboard_ended() { return g_input_ended && buffer_empty(); }

}  // namespace kry
