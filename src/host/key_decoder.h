// Turns the bytes a terminal or standard input sends into PC key words
// (scan code high, character low; an extended key has character 0): the
// escape sequences of xterm, VT and the Linux console for the cursor,
// editing and function keys with their Shift, Ctrl and Alt forms, Alt with
// a letter or digit as ESC and that character, UTF-8 text into the PC
// character set. Pure: no state, no host calls.
#pragma once
#include <cstddef>
#include <cstdint>

namespace kry::host {

struct DecodedKey {
  size_t used;   // bytes taken; 0 when more bytes are needed to decide
  uint16_t key;  // 0 when the bytes taken give no key (they are ignored)
};

// Decodes the key at the start of s[0..n). more_may_follow: further bytes
// may still arrive (a lone ESC then waits for them; without, it is the
// Escape key). terminal: the bytes come from a terminal in raw mode, where
// Return sends a carriage return, a line feed is Ctrl-J, and ESC with a
// letter or digit is Alt with it. Otherwise (standard input that is not a
// terminal) a line feed is Return, a carriage return and line feed together
// are one Return, and ESC with anything but [ or O is the Escape key.
DecodedKey decode_key(const uint8_t* s, size_t n, bool more_may_follow, bool terminal);

// Key words of the plain keys that have a scan code of their own.
namespace pc_key {
constexpr uint16_t ESCAPE = 0x011B;
constexpr uint16_t RETURN = 0x1C0D;
constexpr uint16_t BACKSPACE = 0x0E08;
constexpr uint16_t TAB = 0x0F09;
constexpr uint16_t CTRL_AT = 0x0300;
constexpr uint16_t extended(uint8_t scan) { return uint16_t(scan << 8); }
}  // namespace pc_key

// Scan codes of the extended keys.
namespace pc_scan {
enum : uint8_t {
  HOME = 0x47, UP = 0x48, PGUP = 0x49, LEFT = 0x4B, RIGHT = 0x4D, END = 0x4F,
  DOWN = 0x50, PGDN = 0x51, INS = 0x52, DEL = 0x53, F1 = 0x3B, SHIFT_F1 = 0x54,
  CTRL_F1 = 0x5E, ALT_F1 = 0x68, SHIFT_TAB = 0x0F,
};
}  // namespace pc_scan

// The shift keys held with a key.
struct Modifiers {
  bool shift, alt, ctrl;
};

// F1 to F10 (f from 1 to 10; 0 for any other f): Ctrl before Alt before
// Shift, as the PC keyboard gives only one of their forms.
uint16_t function_key(unsigned f, Modifiers mod);
// A cursor or editing key by its scan code; with Ctrl, the keys that have a
// Ctrl form take it.
uint16_t editing_key(uint8_t scan, Modifiers mod);
// Alt with the character c (a letter, a digit, minus, equals or slash); 0
// when c has no Alt form.
uint16_t alt_key(uint8_t c);

}  // namespace kry::host
