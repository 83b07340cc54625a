// The window's keyboard: SDL's key presses and typed text turned into the
// PC key words the terminal produces (scan code high, character low; an
// extended key has character 0), and SDL's modifier state into the BIOS
// shift-state byte. A pure table: no state, no SDL calls, so that it can be
// checked without a display. SDL's key codes and modifier bits arrive as
// plain integers.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kry::host {

// The key word of a key press: the keys that type no text (Return,
// Escape, Backspace, Tab, the cursor, editing and function keys) and every
// key held with Ctrl or the left Alt. 0 when the key comes as typed text
// instead, or has no PC form.
uint16_t pc_key_for_press(int32_t sdl_keycode, uint16_t sdl_mod);

// Whether text typed with these modifiers is dropped: with Ctrl or the
// left Alt held, the key press has brought the key already. The right Alt
// is AltGr, which types text.
bool press_types_no_text(uint16_t sdl_mod);

// The key words of typed text (UTF-8), one per character of the PC
// character set (others are dropped); at most `room`. Returns how many.
size_t pc_keys_for_text(const char* utf8, uint16_t* keys, size_t room);

// The BIOS shift state: bit 0 right Shift, bit 1 left Shift, bit 2 Ctrl,
// bit 3 Alt, bit 5 Num Lock, bit 6 Caps Lock.
uint8_t pc_shift_state(uint16_t sdl_mod);

}  // namespace kry::host
