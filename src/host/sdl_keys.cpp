// The SDL key table: the keys with a PC form of their own by SDL key code,
// then Ctrl and Alt with the character keys; text through the PC character
// set.
#include "host/sdl_keys.h"

#include <SDL2/SDL_keyboard.h>

#include <cstring>

#include "common/pc_charset.h"
#include "common/utf8.h"
#include "host/key_decoder.h"

namespace kry::host {
namespace {

using namespace pc_scan;

struct PressKey {
  SDL_Keycode sdl;
  uint8_t scan;  // an editing key by its scan code
};

// The cursor and editing keys, and the keypad's when Num Lock is off.
constexpr PressKey EDITING_KEYS[] = {
    {SDLK_HOME, HOME},   {SDLK_UP, UP},        {SDLK_PAGEUP, PGUP},   {SDLK_LEFT, LEFT},
    {SDLK_RIGHT, RIGHT}, {SDLK_END, END},      {SDLK_DOWN, DOWN},     {SDLK_PAGEDOWN, PGDN},
    {SDLK_INSERT, INS},  {SDLK_DELETE, DEL},
};
constexpr PressKey KEYPAD_KEYS[] = {
    {SDLK_KP_7, HOME},  {SDLK_KP_8, UP},   {SDLK_KP_9, PGUP}, {SDLK_KP_4, LEFT},
    {SDLK_KP_6, RIGHT}, {SDLK_KP_1, END},  {SDLK_KP_2, DOWN}, {SDLK_KP_3, PGDN},
    {SDLK_KP_0, INS},   {SDLK_KP_PERIOD, DEL},
};

// Ctrl with the keys other than letters that have a control character.
struct CtrlKey {
  SDL_Keycode sdl;
  uint8_t control;
};
constexpr CtrlKey CTRL_KEYS[] = {
    {SDLK_2, 0x00},    {SDLK_SPACE, 0x00}, {SDLK_LEFTBRACKET, 0x1B}, {SDLK_BACKSLASH, 0x1C},
    {SDLK_RIGHTBRACKET, 0x1D}, {SDLK_6, 0x1E}, {SDLK_MINUS, 0x1F},
};

// A control character as the terminal's key: Ctrl-H is Backspace, Ctrl-I
// Tab, Ctrl-M Return and Ctrl-[ Escape there too.
uint16_t control_key(uint8_t c) { return decode_key(&c, 1, false, true).key; }

template <typename Table>
const auto* find_key(const Table& table, SDL_Keycode sym) {
  for (const auto& k : table)
    if (k.sdl == sym) return &k;
  return static_cast<decltype(&table[0])>(nullptr);
}

}  // namespace

uint16_t pc_key_for_press(int32_t sdl_keycode, uint16_t sdl_mod) {
  const SDL_Keycode sym = sdl_keycode;
  // The keys that type no text take either Alt; with the others the right
  // Alt is AltGr, which types text.
  const bool alt = (sdl_mod & KMOD_ALT) != 0, left_alt = (sdl_mod & KMOD_LALT) != 0;
  const Modifiers mod{(sdl_mod & KMOD_SHIFT) != 0, alt, (sdl_mod & KMOD_CTRL) != 0};
  switch (sym) {
    case SDLK_RETURN: case SDLK_KP_ENTER: return pc_key::RETURN;
    case SDLK_ESCAPE: return pc_key::ESCAPE;
    case SDLK_BACKSPACE: return pc_key::BACKSPACE;
    case SDLK_TAB: return mod.shift ? pc_key::extended(SHIFT_TAB) : pc_key::TAB;
    default: break;
  }
  if (sym >= SDLK_F1 && sym <= SDLK_F10) return function_key(unsigned(sym - SDLK_F1 + 1), mod);
  if (const auto* k = find_key(EDITING_KEYS, sym)) return editing_key(k->scan, mod);
  if (!(sdl_mod & KMOD_NUM))
    if (const auto* k = find_key(KEYPAD_KEYS, sym)) return editing_key(k->scan, mod);
  if (mod.ctrl) {
    if (sym >= SDLK_a && sym <= SDLK_z) return control_key(uint8_t(sym - SDLK_a + 1));
    const auto* k = find_key(CTRL_KEYS, sym);
    return k ? control_key(k->control) : 0;
  }
  if (left_alt && sym > 0 && sym < 0x80) return alt_key(uint8_t(sym));
  return 0;
}

bool press_types_no_text(uint16_t sdl_mod) { return (sdl_mod & (KMOD_CTRL | KMOD_LALT)) != 0; }

size_t pc_keys_for_text(const char* utf8, uint16_t* keys, size_t room) {
  const auto* s = reinterpret_cast<const uint8_t*>(utf8);
  size_t left = std::strlen(utf8), n = 0;
  while (left > 0 && n < room) {
    char32_t cp = 0;
    size_t len = decode_utf8(s, left, cp);
    if (len == 0) len = 1;  // a broken byte: dropped
    else if (const int pc = pc_byte_for(cp); pc > 0) keys[n++] = uint16_t(pc);
    s += len;
    left -= len;
  }
  return n;
}

uint8_t pc_shift_state(uint16_t sdl_mod) {
  uint8_t state = 0;
  if (sdl_mod & KMOD_RSHIFT) state |= 0x01;
  if (sdl_mod & KMOD_LSHIFT) state |= 0x02;
  if (sdl_mod & KMOD_CTRL) state |= 0x04;
  if (sdl_mod & KMOD_ALT) state |= 0x08;
  if (sdl_mod & KMOD_NUM) state |= 0x20;
  if (sdl_mod & KMOD_CAPS) state |= 0x40;
  return state;
}

}  // namespace kry::host
