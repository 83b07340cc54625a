// The window's key table: SDL key presses and text against the PC keys the
// terminal produces for the same keys; the shift-state byte; where the
// picture goes in the window.
#include <SDL2/SDL_keyboard.h>
#include <gtest/gtest.h>

#include <cstring>

#include "host/key_decoder.h"
#include "host/sdl_keys.h"
#include "host/sdl_window.h"

namespace kry::host {
namespace {

struct Press {
  SDL_Keycode sym;
  uint16_t mod;
  uint16_t key;
};

TEST(SdlKeys, PressesGiveThePcKeys) {
  const Press cases[] = {
      {SDLK_RETURN, 0, 0x1C0D},        {SDLK_KP_ENTER, 0, 0x1C0D},       {SDLK_ESCAPE, 0, 0x011B},
      {SDLK_BACKSPACE, 0, 0x0E08},     {SDLK_TAB, 0, 0x0F09},            {SDLK_TAB, KMOD_LSHIFT, 0x0F00},
      {SDLK_UP, 0, 0x4800},            {SDLK_DOWN, 0, 0x5000},           {SDLK_LEFT, 0, 0x4B00},
      {SDLK_RIGHT, 0, 0x4D00},         {SDLK_HOME, 0, 0x4700},           {SDLK_END, 0, 0x4F00},
      {SDLK_PAGEUP, 0, 0x4900},        {SDLK_PAGEDOWN, 0, 0x5100},       {SDLK_INSERT, 0, 0x5200},
      {SDLK_DELETE, 0, 0x5300},        {SDLK_LEFT, KMOD_LSHIFT, 0x4B00}, {SDLK_LEFT, KMOD_RCTRL, 0x7300},
      {SDLK_RIGHT, KMOD_LCTRL, 0x7400}, {SDLK_END, KMOD_LCTRL, 0x7500},  {SDLK_PAGEDOWN, KMOD_LCTRL, 0x7600},
      {SDLK_HOME, KMOD_LCTRL, 0x7700}, {SDLK_PAGEUP, KMOD_LCTRL, 0x8400}, {SDLK_UP, KMOD_LCTRL, 0x4800},
      {SDLK_F1, 0, 0x3B00},            {SDLK_F10, 0, 0x4400},            {SDLK_F1, KMOD_RSHIFT, 0x5400},
      {SDLK_F10, KMOD_LCTRL, 0x6700},  {SDLK_F3, KMOD_RALT, 0x6A00},     {SDLK_F2, KMOD_LCTRL | KMOD_LSHIFT, 0x5F00},
      {SDLK_F11, 0, 0},
      // The keypad moves the cursor without Num Lock and types digits with it.
      {SDLK_KP_8, 0, 0x4800},          {SDLK_KP_PERIOD, 0, 0x5300},      {SDLK_KP_8, KMOD_NUM, 0},
      // Ctrl with letters is the control characters, as on the terminal.
      {SDLK_a, KMOD_LCTRL, 0x0001},    {SDLK_z, KMOD_RCTRL, 0x001A},     {SDLK_h, KMOD_LCTRL, 0x0E08},
      {SDLK_i, KMOD_LCTRL, 0x0F09},    {SDLK_m, KMOD_LCTRL, 0x1C0D},     {SDLK_j, KMOD_LCTRL, 0x000A},
      {SDLK_2, KMOD_LCTRL, 0x0300},    {SDLK_LEFTBRACKET, KMOD_LCTRL, 0x011B},
      {SDLK_BACKSLASH, KMOD_LCTRL, 0x001C}, {SDLK_SEMICOLON, KMOD_LCTRL, 0},
      // Alt with letters, digits, minus, equals and slash.
      {SDLK_a, KMOD_LALT, 0x1E00},     {SDLK_z, KMOD_LALT, 0x2C00},      {SDLK_1, KMOD_LALT, 0x7800},
      {SDLK_9, KMOD_LALT, 0x8000},     {SDLK_0, KMOD_LALT, 0x8100},      {SDLK_MINUS, KMOD_LALT, 0x8200},
      {SDLK_EQUALS, KMOD_LALT, 0x8300}, {SDLK_SLASH, KMOD_LALT, 0x3500}, {SDLK_SEMICOLON, KMOD_LALT, 0},
      // Keys that type text come as text; the right Alt is AltGr.
      {SDLK_a, 0, 0},                  {SDLK_a, KMOD_LSHIFT, 0},         {SDLK_a, KMOD_RALT, 0},
      {SDLK_SPACE, 0, 0},              {SDLK_LSHIFT, KMOD_LSHIFT, 0},
  };
  for (const Press& c : cases)
    EXPECT_EQ(pc_key_for_press(c.sym, c.mod), c.key) << SDL_GetKeyName(c.sym) << " mod " << c.mod;
}

TEST(SdlKeys, TheEditingKeysMatchTheTerminals) {
  // The same key by both ways: a press in the window, a sequence at the terminal.
  const struct {
    SDL_Keycode sym;
    uint16_t mod;
    const char* sequence;
  } cases[] = {
      {SDLK_LEFT, KMOD_LCTRL, "\x1b[1;5D"}, {SDLK_F5, KMOD_LSHIFT, "\x1b[15;2~"}, {SDLK_F9, KMOD_LALT, "\x1b[20;3~"},
      {SDLK_DELETE, 0, "\x1b[3~"},          {SDLK_q, KMOD_LALT, "\x1bq"},          {SDLK_TAB, KMOD_LSHIFT, "\x1b[Z"},
  };
  for (const auto& c : cases) {
    const auto* s = reinterpret_cast<const uint8_t*>(c.sequence);
    EXPECT_EQ(pc_key_for_press(c.sym, c.mod), decode_key(s, std::strlen(c.sequence), false, true).key)
        << SDL_GetKeyName(c.sym);
  }
}

TEST(SdlKeys, TextGoesThroughThePcCharacterSet) {
  uint16_t keys[8];
  ASSERT_EQ(pc_keys_for_text("A", keys, 8), 1u);
  EXPECT_EQ(keys[0], 'A');
  // é and £ are in the PC set; the euro sign and a broken byte are not.
  ASSERT_EQ(pc_keys_for_text("\xC3\xA9\xE2\x82\xAC\xFF\xC2\xA3", keys, 8), 2u);
  EXPECT_EQ(keys[0], 0x82);
  EXPECT_EQ(keys[1], 0x9C);
  EXPECT_EQ(pc_keys_for_text("abc", keys, 2), 2u);  // no more than there is room for
  // Text typed with Ctrl or the left Alt came with the press already.
  EXPECT_TRUE(press_types_no_text(KMOD_LCTRL));
  EXPECT_TRUE(press_types_no_text(KMOD_LALT));
  EXPECT_FALSE(press_types_no_text(KMOD_RALT | KMOD_LSHIFT));
}

TEST(SdlKeys, ShiftStateBits) {
  EXPECT_EQ(pc_shift_state(0), 0);
  EXPECT_EQ(pc_shift_state(KMOD_RSHIFT), 0x01);
  EXPECT_EQ(pc_shift_state(KMOD_LSHIFT), 0x02);
  EXPECT_EQ(pc_shift_state(KMOD_RCTRL | KMOD_LSHIFT), 0x06);
  EXPECT_EQ(pc_shift_state(KMOD_RALT), 0x08);
  EXPECT_EQ(pc_shift_state(KMOD_NUM | KMOD_CAPS), 0x60);
}

TEST(SdlWindowPlace, IntegerScalesCentredAnd200LineModesDoubled) {
  const struct {
    unsigned pw, ph;
    int ow, oh;
    PicturePlace place;
  } cases[] = {
      {640, 400, 672, 432, {16, 16, 640, 400}},    // text, the window as it opens
      {320, 200, 672, 432, {16, 16, 640, 400}},    // 2 x 2 pixels
      {640, 200, 672, 432, {16, 16, 640, 400}},    // 1 x 2
      {320, 400, 672, 432, {16, 16, 640, 400}},    // 40-column text, cells twice as wide
      {640, 480, 672, 432, {48, 0, 576, 432}},     // larger than the window: shrunk to fit
      {640, 400, 1400, 900, {60, 50, 1280, 800}},  // scale 2
      {640, 350, 1400, 900, {60, 100, 1280, 700}},
      {640, 400, 1919, 1300, {319, 250, 1280, 800}},
  };
  for (const auto& c : cases) {
    const PicturePlace p = picture_place(c.pw, c.ph, c.ow, c.oh);
    EXPECT_EQ(p.x, c.place.x) << c.pw << "x" << c.ph << " in " << c.ow << "x" << c.oh;
    EXPECT_EQ(p.y, c.place.y) << c.pw << "x" << c.ph << " in " << c.ow << "x" << c.oh;
    EXPECT_EQ(p.w, c.place.w) << c.pw << "x" << c.ph << " in " << c.ow << "x" << c.oh;
    EXPECT_EQ(p.h, c.place.h) << c.pw << "x" << c.ph << " in " << c.ow << "x" << c.oh;
  }
}

}  // namespace
}  // namespace kry::host
