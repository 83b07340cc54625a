// The window backend: the emulated display in an SDL2 window, pixel-exact,
// and the keyboard from it. Both the display sink and the key source.
//
// Threads: SDL's video belongs to the main thread, which runs the window
// (run(): events, drawing, the cursor's blinking) while the interpreter
// runs on a thread of its own. The interpreter's thread hands frames over
// in show(), a copy under a mutex that the main thread takes and draws, and
// takes keys from a queue that the main thread fills; the shift keys held
// are an atomic byte. Nothing of SDL is called from the interpreter's
// thread but SDL_PushEvent, which SDL allows from any thread.
//
// Closing the window ends the program as *BYE does: the close action that
// main.cpp sets asks for the end of the process (a termination request
// the interpreter notices at its next poll, with exit code 0), the window
// disappears at once, and the keys report none from then on. An X server
// that goes away ends the program the same way before the process ends.
//
// Sound is not opened here yet: when the PC's speaker is heard, its SDL
// audio device is opened beside the window in open() and fed from a queue
// the same way the keys are.
#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "host/interfaces.h"
#include "host/screen_render.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace kry::host {

// Where the picture goes in an output of out_w x out_h pixels: 200-line
// pictures doubled in height, 320-wide ones in width, then the largest
// integer scale that fits, centred (a window smaller than the picture
// shrinks it, keeping its shape). Pure.
struct PicturePlace {
  int x, y, w, h;
};
PicturePlace picture_place(unsigned picture_w, unsigned picture_h, int out_w, int out_h);

class SdlWindow final : public DisplaySink, public KeySource {
 public:
  SdlWindow() = default;
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Opens the window (on the main thread). False, with the reason, when
  // there is no display or SDL cannot open one.
  bool open(std::string& error);
  // What a close of the window does besides ending the keys.
  void set_close_action(void (*action)()) { close_action_ = action; }
  // What Ctrl+Break does: the way out that Ctrl-C is at a terminal.
  void set_break_action(void (*action)()) { break_action_ = action; }
  // Writes the window's last frame to this file (PNG) at the end.
  void set_capture(std::string path) { capture_path_ = std::move(path); }

  // Runs the window on the main thread until stop().
  void run();
  // One round of run(): waits at most wait_ms for an event, handles every
  // event there is, and draws when the picture or the blinking changed
  // (at most once a frame of the display's rate).
  void pump(int wait_ms);
  // From any thread: run() returns soon.
  void stop();
  // After the program has ended: the final screen stays in the window,
  // its title saying so, until a key is pressed or the window is closed.
  void hold_until_dismissed();
  bool closed() const { return closed_.load(); }
  // The X server has gone (Xlib's handler, on the main thread): the
  // program ends as when the window is closed, and then the process, with
  // exit code 1. Does not return.
  [[noreturn]] void display_lost();
  // The SDL window itself (for the tests, which resize it).
  SDL_Window* sdl_window() const { return window_; }
  // The window as it is drawn now, output-sized; by default in the steady
  // phase of the blinking (cursor shown, blinking characters visible).
  // Main thread.
  bool read_back(RgbImage& out, bool cursor_on = true, bool blink_on = true);

  // The display sink.
  bool teletype(const uint8_t*, size_t) override { return true; }
  void flush() override {}
  // After run() has returned, on the main thread: the last frame drawn and,
  // when asked for, written out. False when the capture cannot be written.
  bool finish() override;
  void reset() override;
  bool draws_screen() override { return true; }
  bool frame_due() override;
  void show(const ScreenView& view, bool urgent) override;

  // The key source. A wait ends early, with no key, when the shift keys
  // change, so that a program waiting for Shift sees it at once.
  KeyWait next_key(int timeout_ms, uint16_t& key) override;
  bool worth_looking() override { return key_count_.load(std::memory_order_relaxed) != 0; }
  uint8_t shift_state() override { return shift_.load(std::memory_order_relaxed); }

 private:
  struct Frame {
    ScreenView view;
    std::vector<uint8_t> data;  // the cells or pixels the view points into
  };
  static constexpr size_t KEY_ROOM = 64;

  void handle(const SDL_Event& e);
  void close();
  void end_keys();
  void push_key(uint16_t key);
  void set_shift(uint8_t state);
  bool take_frame();
  void draw(bool cursor_on, bool blink_on);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  unsigned texture_w_ = 0, texture_h_ = 0;
  uint32_t wake_event_ = 0;
  bool sdl_started_ = false;
  void (*close_action_)() = nullptr;
  void (*break_action_)() = nullptr;
  std::string capture_path_;

  // The main thread's own.
  Frame shown_;
  std::vector<uint8_t> hidden_cells_;  // the cells in the phase that hides blinking characters
  RgbImage image_;
  bool dirty_ = true;
  int drawn_phase_ = -1;
  bool blinking_ = false;  // the picture shown has something that blinks
  std::chrono::steady_clock::time_point last_draw_{};
  uint16_t last_press_mod_ = 0;
  std::chrono::steady_clock::time_point started_{};

  // Handed over between the threads.
  std::mutex frame_mu_;
  Frame pending_;
  bool have_pending_ = false;
  std::atomic<bool> wake_posted_{false};
  std::atomic<bool> stopping_{false};
  bool holding_ = false;  // the program has ended; a key or a close dismisses the window
  std::atomic<bool> closed_{false};
  std::atomic<uint8_t> shift_{0};
  std::mutex key_mu_;
  std::condition_variable key_cv_;
  uint16_t keys_[KEY_ROOM] = {};
  size_t key_head_ = 0;
  std::atomic<size_t> key_count_{0};

  // The interpreter thread's own.
  std::chrono::steady_clock::time_point last_show_{};
};

}  // namespace kry::host
