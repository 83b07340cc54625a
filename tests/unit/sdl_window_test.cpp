// The window on a display: frames handed over from another thread come out
// pixel for pixel as the renderer draws them, scaled and centred in the
// border; SDL key events become PC keys for a reader that waits; closing
// the window runs the close action and ends the keys. Skipped unless
// KRY_WINDOW_TESTS=1: the window test runs them under a virtual X server,
// so that they never open windows on a desktop.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "host/png_file.h"
#include "host/screen_render.h"
#include "host/sdl_window.h"

namespace kry::host {
namespace {

// How many pixels of the window's image differ from the picture placed in
// it as the window places it, in the border colour around; the first is
// reported.
unsigned differences(const RgbImage& got, const RgbImage& picture, Rgb border) {
  const PicturePlace p = picture_place(picture.width, picture.height, int(got.width), int(got.height));
  if (p.w <= 0 || got.bytes.size() != size_t(got.width) * got.height * 3) {
    ADD_FAILURE() << "no picture in a window of " << got.width << "x" << got.height;
    return 1;
  }
  unsigned wrong = 0;
  for (unsigned y = 0; y < got.height; ++y)
    for (unsigned x = 0; x < got.width; ++x) {
      const bool inside = int(x) >= p.x && int(x) < p.x + p.w && int(y) >= p.y && int(y) < p.y + p.h;
      const uint8_t border_bytes[3] = {border.r, border.g, border.b};
      const size_t from_y = size_t((int(y) - p.y) * int(picture.height) / p.h);
      const size_t from_x = size_t((int(x) - p.x) * int(picture.width) / p.w);
      const uint8_t* want = inside ? &picture.bytes[(from_y * picture.width + from_x) * 3] : border_bytes;
      const uint8_t* is = &got.bytes[(size_t(y) * got.width + x) * 3];
      if (std::memcmp(is, want, 3) != 0 && wrong++ == 0)
        ADD_FAILURE() << "first wrong pixel at " << x << "," << y << " of " << got.width << "x" << got.height << ": "
                      << int(is[0]) << "," << int(is[1]) << "," << int(is[2]) << " for " << int(want[0]) << ","
                      << int(want[1]) << "," << int(want[2]);
    }
  return wrong;
}

class SdlWindowOnDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* asked = std::getenv("KRY_WINDOW_TESTS");
    if (!asked || std::string(asked) != "1") GTEST_SKIP() << "run by the window test, on a virtual display";
    std::string why;
    ASSERT_TRUE(window.open(why)) << why;
  }

  // Shows the view from a thread of its own, as the interpreter does.
  void show_from_another_thread(const ScreenView& view) {
    std::thread([&] { window.show(view, true); }).join();
  }

  // The window's pixels against the renderer's picture placed in the border.
  void expect_window_shows(const ScreenView& view) {
    RgbImage got, picture;
    ASSERT_TRUE(window.read_back(got));
    ASSERT_TRUE(render_screen(view, picture, true));
    EXPECT_EQ(differences(got, picture, view.border), 0u);
  }

  SdlWindow window;
};

void colour_in(ScreenView& v) {
  for (unsigned i = 0; i < 16; ++i) v.colours[i] = Rgb{uint8_t(i * 16), uint8_t(255 - i * 16), uint8_t(i * 8 + 3)};
  v.border = Rgb{10, 20, 30};
}

TEST_F(SdlWindowOnDisplay, TextIsDrawnPixelExactInTheBorderAndScalesWithTheWindow) {
  std::vector<uint8_t> cells(80 * 25 * 2);
  for (size_t i = 0; i < cells.size(); i += 2) cells[i] = ' ', cells[i + 1] = 0x07;
  const char* text = "COLOURED";
  for (unsigned i = 0; text[i]; ++i) cells[i * 2] = uint8_t(text[i]), cells[i * 2 + 1] = uint8_t(0x1E + i);
  cells[(24 * 80 + 79) * 2] = 'Z';
  cells[(24 * 80 + 79) * 2 + 1] = 0xC4;  // blinking, in the bottom-right corner
  ScreenView view;
  view.cells = cells.data();
  colour_in(view);
  view.cursor_row = 3, view.cursor_column = 7, view.cursor_start = 12, view.cursor_end = 15;
  const std::vector<uint8_t> pristine = cells;
  show_from_another_thread(view);
  std::fill(cells.begin(), cells.end(), 0xDB);  // the window draws its own copy
  view.cells = pristine.data();
  expect_window_shows(view);

  // Larger: the largest integer scale that fits, centred.
  SDL_SetWindowSize(window.sdl_window(), 1400, 900);
  RgbImage got;
  for (int i = 0; i < 100 && got.width != 1400; ++i) {
    window.pump(20);
    ASSERT_TRUE(window.read_back(got));
  }
  ASSERT_EQ(got.width, 1400u);
  EXPECT_EQ(picture_place(640, 400, 1400, int(got.height)).w, 1280);
  expect_window_shows(view);
}

TEST_F(SdlWindowOnDisplay, TheOtherPhaseOfTheBlinkingHidesTheCursorAndTheBlinkingCharacters) {
  std::vector<uint8_t> cells(80 * 25 * 2);
  for (size_t i = 0; i < cells.size(); i += 2) cells[i] = 'X', cells[i + 1] = 0x17;
  cells[(1 * 80 + 2) * 2 + 1] = 0x97;  // row 1, column 2 blinks
  ScreenView view;
  view.cells = cells.data();
  colour_in(view);
  view.cursor_row = 5, view.cursor_column = 6, view.cursor_start = 0, view.cursor_end = 15;
  show_from_another_thread(view);
  RgbImage got, picture;
  ASSERT_TRUE(window.read_back(got, false, false));
  // What shows: the blinking cell blank in its background, no cursor.
  std::vector<uint8_t> hidden = cells;
  hidden[(1 * 80 + 2) * 2] = ' ';
  view.cells = hidden.data();
  ASSERT_TRUE(render_screen(view, picture, false));
  EXPECT_EQ(differences(got, picture, view.border), 0u);
}

TEST_F(SdlWindowOnDisplay, A320By200PictureShowsEachPixelTwoByTwo) {
  std::vector<uint8_t> pixels(320 * 200);
  for (unsigned y = 0; y < 200; ++y)
    for (unsigned x = 0; x < 320; ++x) pixels[y * 320 + x] = uint8_t((x / 3 + y) & 15);
  ScreenView view;
  view.mode = 0x0D, view.graphics = true, view.columns = 40, view.cell_height = 8;
  view.width = 320, view.height = 200, view.pixels = pixels.data();
  colour_in(view);
  show_from_another_thread(view);
  expect_window_shows(view);
}

// A key event as SDL delivers it, and the text that comes with it.
void press(SDL_Keycode sym, uint16_t mod, const char* text = nullptr) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  if (!text) return;
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  std::strncpy(t.text.text, text, sizeof t.text.text - 1);
  ASSERT_EQ(SDL_PushEvent(&t), 1);
}

void release(SDL_Keycode sym, uint16_t mod) {
  SDL_Event e{};
  e.type = SDL_KEYUP;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
}

TEST_F(SdlWindowOnDisplay, KeyEventsReachAReaderAsPcKeys) {
  // A reader waiting on its own thread is woken by the first key.
  uint16_t first = 0;
  KeyWait first_wait = KeyWait::None;
  std::thread reader([&] { first_wait = window.next_key(-1, first); });
  press(SDLK_a, 0, "a");
  window.pump(0);
  reader.join();
  EXPECT_EQ(first_wait, KeyWait::Key);
  EXPECT_EQ(first, 'a');

  press(SDLK_b, KMOD_RSHIFT, "B");
  press(SDLK_c, KMOD_LCTRL, "c");  // the text SDL may send with Ctrl is dropped
  press(SDLK_x, KMOD_LALT, "x");
  press(SDLK_e, 0, "\xC3\xA9");
  press(SDLK_F1, KMOD_LSHIFT);
  press(SDLK_LEFT, KMOD_RCTRL);
  press(SDLK_RETURN, 0);
  window.pump(0);
  EXPECT_TRUE(window.worth_looking());
  std::vector<uint16_t> keys;
  uint16_t key = 0;
  while (window.next_key(0, key) == KeyWait::Key) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<uint16_t>{'B', 0x0003, 0x2D00, 0x82, 0x5400, 0x7300, 0x1C0D}));
  EXPECT_FALSE(window.worth_looking());
  EXPECT_EQ(window.next_key(20, key), KeyWait::None);

  // The shift keys held, as the BIOS reports them; a reader waiting for a
  // key is let go when they change, without a key.
  // (Shift goes down and up until the reader, whenever it began to wait,
  // has seen a change.)
  std::atomic<bool> woken{false};
  KeyWait shift_wait = KeyWait::Key;
  const auto before = std::chrono::steady_clock::now();
  std::thread waiting([&] {
    uint16_t none = 0;
    shift_wait = window.next_key(10'000, none);
    woken = true;
  });
  for (int i = 0; !woken && i < 250; ++i) {
    if (i % 2) release(SDLK_LSHIFT, 0);
    else press(SDLK_LSHIFT, KMOD_LSHIFT);
    window.pump(0);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  waiting.join();
  EXPECT_EQ(shift_wait, KeyWait::None);
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
  press(SDLK_LSHIFT, KMOD_LSHIFT);
  press(SDLK_RCTRL, KMOD_LSHIFT | KMOD_RCTRL);
  window.pump(0);
  EXPECT_EQ(window.shift_state(), 0x06);
  release(SDLK_RCTRL, KMOD_LSHIFT);
  window.pump(0);
  EXPECT_EQ(window.shift_state(), 0x02);
}

bool g_close_asked = false, g_break_asked = false;

TEST_F(SdlWindowOnDisplay, CtrlBreakRunsTheBreakActionAndClosingTheCloseActionAndEndsTheKeys) {
  g_close_asked = g_break_asked = false;
  window.set_close_action([] { g_close_asked = true; });
  window.set_break_action([] { g_break_asked = true; });
  uint16_t key = 0;
  press(SDLK_PAUSE, KMOD_LCTRL);
  window.pump(0);
  EXPECT_TRUE(g_break_asked);
  EXPECT_EQ(window.next_key(0, key), KeyWait::None);  // no key of its own
  EXPECT_FALSE(window.closed());

  press(SDLK_LSHIFT, KMOD_LSHIFT);
  window.pump(0);
  KeyWait wait = KeyWait::Key;
  std::thread reader([&] { wait = window.next_key(-1, key); });
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  window.pump(0);
  reader.join();  // a reader waiting without a limit is let go
  EXPECT_EQ(wait, KeyWait::None);
  EXPECT_TRUE(g_close_asked);
  EXPECT_TRUE(window.closed());
  EXPECT_EQ(window.shift_state(), 0);  // a Shift held at the close no longer holds output
  press(SDLK_a, 0, "a");
  window.pump(0);
  EXPECT_EQ(window.next_key(0, key), KeyWait::None);
}

// kry's own run, checked by the window test: the window's last frame is
// the screenshot of the final screen in the border colour. Skipped unless
// KRY_WINDOW_CAPTURE_CHECK names the two pictures and the border colour.
TEST(SdlWindowCapture, IsTheScreenshotInTheBorder) {
  const char* check = std::getenv("KRY_WINDOW_CAPTURE_CHECK");
  if (!check || !*check) GTEST_SKIP() << "run by the window test";
  char capture[256], screenshot[256];
  unsigned r = 0, g = 0, b = 0;
  ASSERT_EQ(std::sscanf(check, "%255s %255s %u,%u,%u", capture, screenshot, &r, &g, &b), 5) << check;
  const RgbImage window = read_png(capture), picture = read_png(screenshot);
  EXPECT_EQ(differences(window, picture, Rgb{uint8_t(r), uint8_t(g), uint8_t(b)}), 0u);
}

}  // namespace
}  // namespace kry::host
