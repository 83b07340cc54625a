// The terminal key decoder. Sequences are ESC [ (CSI) or ESC O (SS3), then
// parameters and a final byte; a modifier parameter m carries Shift as bit
// 0, Alt as bit 1 and Ctrl as bit 2 of m - 1. An unknown complete sequence
// is taken and ignored; an incomplete one at the end of the input leaves
// its ESC as the Escape key.
#include "host/key_decoder.h"

#include "common/pc_charset.h"

namespace kry::host {

using namespace pc_scan;

namespace {

constexpr uint8_t ESC = 0x1B;
constexpr size_t LONGEST_SEQUENCE = 16;

// Alt with a letter: the scan code of the letter's key.
constexpr uint8_t LETTER_SCAN[26] = {
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
    0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,
};

Modifiers modifiers_of(unsigned m) {
  const unsigned bits = m >= 2 ? m - 1 : 0;
  return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0};
}

}  // namespace

uint16_t function_key(unsigned f, Modifiers mod) {
  if (f < 1 || f > 10) return 0;
  const uint8_t i = uint8_t(f - 1);
  if (mod.ctrl) return pc_key::extended(uint8_t(CTRL_F1 + i));
  if (mod.alt) return pc_key::extended(uint8_t(ALT_F1 + i));
  if (mod.shift) return pc_key::extended(uint8_t(SHIFT_F1 + i));
  return pc_key::extended(uint8_t(F1 + i));
}

uint16_t editing_key(uint8_t scan, Modifiers mod) {
  if (mod.ctrl) {
    switch (scan) {
      case LEFT: return pc_key::extended(0x73);
      case RIGHT: return pc_key::extended(0x74);
      case END: return pc_key::extended(0x75);
      case PGDN: return pc_key::extended(0x76);
      case HOME: return pc_key::extended(0x77);
      case PGUP: return pc_key::extended(0x84);
      default: break;
    }
  }
  return pc_key::extended(scan);
}

uint16_t alt_key(uint8_t c) {
  if (c >= 'a' && c <= 'z') return pc_key::extended(LETTER_SCAN[c - 'a']);
  if (c >= 'A' && c <= 'Z') return pc_key::extended(LETTER_SCAN[c - 'A']);
  if (c >= '1' && c <= '9') return pc_key::extended(uint8_t(0x78 + (c - '1')));
  switch (c) {
    case '0': return pc_key::extended(0x81);
    case '-': return pc_key::extended(0x82);
    case '=': return pc_key::extended(0x83);
    case '/': return pc_key::extended(0x35);
    default: return 0;
  }
}

namespace {

// The key of a final byte that names it by a letter (CSI and SS3 alike).
uint16_t letter_final(uint8_t final, Modifiers mod) {
  switch (final) {
    case 'A': return editing_key(UP, mod);
    case 'B': return editing_key(DOWN, mod);
    case 'C': return editing_key(RIGHT, mod);
    case 'D': return editing_key(LEFT, mod);
    case 'H': return editing_key(HOME, mod);
    case 'F': return editing_key(END, mod);
    case 'P': case 'Q': case 'R': case 'S': return function_key(unsigned(final - 'P' + 1), mod);
    case 'Z': return pc_key::extended(SHIFT_TAB);
    default: return 0;
  }
}

// ESC [ n ~ : the editing keys and F1 to F10 by number.
uint16_t tilde_key(unsigned n, Modifiers mod) {
  switch (n) {
    case 1: case 7: return editing_key(HOME, mod);
    case 2: return editing_key(INS, mod);
    case 3: return editing_key(DEL, mod);
    case 4: case 8: return editing_key(END, mod);
    case 5: return editing_key(PGUP, mod);
    case 6: return editing_key(PGDN, mod);
    default: break;
  }
  if (n >= 11 && n <= 15) return function_key(n - 10, mod);
  if (n >= 17 && n <= 21) return function_key(n - 11, mod);
  return 0;
}

// The sequence after ESC [ or ESC O at s[2..n).
DecodedKey decode_sequence(const uint8_t* s, size_t n, bool more_may_follow) {
  const bool csi = s[1] == '[';
  size_t i = 2;
  // The Linux console's F1 to F5: ESC [ [ A to E.
  if (csi && i < n && s[i] == '[') {
    if (i + 1 >= n) return {more_may_follow ? size_t(0) : size_t(1), more_may_follow ? uint16_t(0) : pc_key::ESCAPE};
    const uint8_t f = s[i + 1];
    return {i + 2, f >= 'A' && f <= 'E' ? function_key(unsigned(f - 'A' + 1), {}) : uint16_t(0)};
  }
  unsigned params[4] = {0, 0, 0, 0};
  unsigned count = 0;
  bool any_digit = false;
  for (; i < n && i < LONGEST_SEQUENCE; ++i) {
    const uint8_t c = s[i];
    if (c >= '0' && c <= '9') {
      if (count < 4 && params[count] < 1000) params[count] = params[count] * 10 + unsigned(c - '0');
      any_digit = true;
    } else if (c == ';') {
      ++count;
    } else if (c >= 0x40 && c <= 0x7E) {
      const unsigned first = params[0];
      // The modifier is the second parameter (CSI 1;5D), or for SS3 and a
      // bare CSI letter the only one (SS3 5P).
      const unsigned m = count >= 1 ? params[1] : (c != '~' && any_digit ? first : 1);
      const Modifiers mod = modifiers_of(m);
      uint16_t key = 0;
      if (c == '~' && csi && first == 27 && count >= 2) {
        // xterm's other keys with modifiers: CSI 27 ; m ; character ~
        const unsigned ch = params[2];
        key = mod.alt ? alt_key(uint8_t(ch < 128 ? ch : 0)) : uint16_t(ch < 128 ? ch : 0);
      } else if (c == '~' && csi) key = tilde_key(first, mod);
      else if (!csi && c == 'M') key = pc_key::RETURN;  // the keypad's Enter
      else if (!csi && c >= 'a' && c <= 'd') key = editing_key("\x48\x50\x4D\x4B"[c - 'a'], {false, false, true});
      else key = letter_final(c, mod);
      return {i + 1, key};
    } else {
      break;  // not a sequence byte: the ESC stands alone
    }
  }
  if (i >= n && i < LONGEST_SEQUENCE && more_may_follow) return {0, 0};
  return {1, pc_key::ESCAPE};
}

DecodedKey decode_utf8(const uint8_t* s, size_t n, bool more_may_follow) {
  const uint8_t b = s[0];
  size_t len = 0;
  char32_t cp = 0;
  if (b >= 0xC2 && b <= 0xDF) len = 2, cp = b & 0x1F;
  else if (b >= 0xE0 && b <= 0xEF) len = 3, cp = b & 0x0F;
  else if (b >= 0xF0 && b <= 0xF4) len = 4, cp = b & 0x07;
  else return {1, 0};  // not the start of a character: ignored
  for (size_t k = 1; k < len; ++k) {
    if (k >= n) return {more_may_follow ? size_t(0) : k, 0};
    if ((s[k] & 0xC0) != 0x80) return {k, 0};  // broken off: ignored
    cp = (cp << 6) | (s[k] & 0x3F);
  }
  // Overlong forms and surrogates are not characters.
  if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF))
    return {len, 0};
  const int pc = pc_byte_for(cp);
  return {len, pc > 0 ? uint16_t(pc) : uint16_t(0)};
}

}  // namespace

DecodedKey decode_key(const uint8_t* s, size_t n, bool more_may_follow, bool terminal) {
  const bool lf_is_return = !terminal;
  if (n == 0) return {0, 0};
  const uint8_t b = s[0];
  if (b == ESC) {
    if (n < 2) return more_may_follow ? DecodedKey{0, 0} : DecodedKey{1, pc_key::ESCAPE};
    if (s[1] == '[' || s[1] == 'O') {
      // ESC O at the end of the input is Escape and a letter O, not Alt-O.
      if (n == 2 && !more_may_follow) return {1, pc_key::ESCAPE};
      return decode_sequence(s, n, more_may_follow);
    }
    if (terminal)
      if (const uint16_t alt = alt_key(s[1])) return {2, alt};
    return {1, pc_key::ESCAPE};
  }
  if (b >= 0x80) return decode_utf8(s, n, more_may_follow);
  switch (b) {
    case 0x00: return {1, pc_key::CTRL_AT};
    case 0x08: return {1, pc_key::BACKSPACE};
    case 0x09: return {1, pc_key::TAB};
    case 0x0D:
      if (lf_is_return) {
        if (n < 2 && more_may_follow) return {0, 0};
        return {n >= 2 && s[1] == 0x0A ? size_t(2) : size_t(1), pc_key::RETURN};
      }
      return {1, pc_key::RETURN};
    case 0x0A: return {1, lf_is_return ? pc_key::RETURN : uint16_t(0x0A)};
    default: return {1, b};
  }
}

}  // namespace kry::host
