// The SDL2 window: opening it, its event and drawing loop on the main
// thread, the frames and keys handed between the threads, the capture.
#include "host/sdl_window.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include <thread>

#include "host/png_file.h"
#include "host/sdl_keys.h"
#include "host/x_connection.h"

namespace kry::host {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* TITLE = "PC KRY BASIC";
// The picture of the power-on mode, and the border around it when the
// window opens.
constexpr int FIRST_W = 640, FIRST_H = 400, BORDER = 16;
// The display's rate, and the blinking: the cursor 16 frames on and 16
// off, blinking characters at half that speed.
constexpr auto FRAME = std::chrono::microseconds(1'000'000 / 60);
constexpr int CURSOR_FRAMES = 16;

// The blink phase at a time since the window opened: bit 0 the cursor
// off, bit 1 blinking characters hidden.
int blink_phase(Clock::duration since) {
  const auto frames = since / FRAME;
  return int((frames / CURSOR_FRAMES) & 3);
}

constexpr int DISPLAY_LOST_EXIT = 1;

// The window whose X connection is watched: when it breaks (the X server
// gone), the window lets the program end as a close does.
SdlWindow* g_x_window = nullptr;

// An environment variable that is set and not empty.
const char* setting(const char* name) {
  const char* v = std::getenv(name);
  return v && *v ? v : nullptr;
}

void cannot_capture(const std::string& path, const char* why) {
  std::fprintf(stderr, "kry: cannot write the window's picture '%s': %s\n", path.c_str(), why);
}

// Whether two views draw the same picture, given the same cells or pixels.
bool same_picture(const ScreenView& a, const ScreenView& b) {
  const auto same_rgb = [](Rgb x, Rgb y) { return x.r == y.r && x.g == y.g && x.b == y.b; };
  for (unsigned i = 0; i < 16; ++i)
    if (!same_rgb(a.colours[i], b.colours[i])) return false;
  return a.graphics == b.graphics && a.columns == b.columns && a.rows == b.rows && a.cell_height == b.cell_height &&
         a.width == b.width && a.height == b.height && (a.cells == nullptr) == (b.cells == nullptr) &&
         (a.pixels == nullptr) == (b.pixels == nullptr) && same_rgb(a.border, b.border) && a.blink == b.blink &&
         a.monochrome == b.monochrome && a.cursor_visible == b.cursor_visible && a.cursor_row == b.cursor_row &&
         a.cursor_column == b.cursor_column && a.cursor_start == b.cursor_start && a.cursor_end == b.cursor_end;
}

// Whether anything of the picture blinks: the text cursor, or a character
// with the blink bit.
bool blinks(const ScreenView& v) {
  if (v.graphics || !v.cells) return false;
  if (v.cursor_visible && v.cursor_start <= v.cursor_end) return true;
  if (!v.blink) return false;
  for (size_t i = 1; i < size_t(v.rows) * v.columns * 2; i += 2)
    if (v.cells[i] & 0x80) return true;
  return false;
}

}  // namespace

PicturePlace picture_place(unsigned picture_w, unsigned picture_h, int out_w, int out_h) {
  const int w = int(picture_w) * (picture_w <= 320 ? 2 : 1);
  const int h = int(picture_h) * (picture_h <= 200 ? 2 : 1);
  if (w <= 0 || h <= 0 || out_w <= 0 || out_h <= 0) return {0, 0, 0, 0};
  const int scale = std::min(out_w / w, out_h / h);
  int sw = w * scale, sh = h * scale;
  if (scale == 0) {
    // Smaller than the picture: as large as fits, with the picture's shape.
    if (int64_t(out_w) * h <= int64_t(out_h) * w) sw = out_w, sh = int(int64_t(h) * out_w / w);
    else sh = out_h, sw = int(int64_t(w) * out_h / h);
  }
  return {(out_w - sw) / 2, (out_h - sh) / 2, sw, sh};
}

SdlWindow::~SdlWindow() {
  if (g_x_window == this) g_x_window = nullptr;
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (sdl_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::open(std::string& error) {
  // The display the desktop names: Wayland's, else X's. Without either SDL
  // would settle for a window nobody sees; SDL_VIDEODRIVER still chooses.
  if (!setting(SDL_HINT_VIDEODRIVER)) {
    if (setting("WAYLAND_DISPLAY")) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, setting("DISPLAY") ? "wayland,x11" : "wayland");
    } else if (setting("DISPLAY")) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    } else {
      error = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
      return false;
    }
  }
  // The process's own handlers answer SIGINT and SIGTERM; a BASIC program
  // does not hold off the screensaver; pixels are scaled as they are.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return false;
  }
  sdl_started_ = true;
  wake_event_ = SDL_RegisterEvents(1);
  // As large as twice the picture where the desktop has room for it.
  int scale = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w >= 2 * (FIRST_W + 2 * BORDER) &&
      usable.h >= 2 * (FIRST_H + 2 * BORDER))
    scale = 2;
  window_ = SDL_CreateWindow(TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, scale * (FIRST_W + 2 * BORDER),
                             scale * (FIRST_H + 2 * BORDER), SDL_WINDOW_RESIZABLE);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (window_ && !renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    error = SDL_GetError();
    return false;
  }
  if (std::string_view(SDL_GetCurrentVideoDriver()) == "x11") {
    g_x_window = this;
    on_x_connection_lost([] {
      if (SdlWindow* w = g_x_window) w->display_lost();
    });
  }
  SDL_StartTextInput();
  started_ = Clock::now();
  return true;
}

void SdlWindow::run() {
  while (!stopping_.load()) {
    // Wake for an event, for the next change of the blinking, or when a
    // picture held back by the display's rate may be drawn.
    const auto now = Clock::now();
    const auto since = now - started_;
    auto until = started_ + (since / (FRAME * CURSOR_FRAMES) + 1) * (FRAME * CURSOR_FRAMES);
    if (dirty_) until = std::min(until, last_draw_ + FRAME);
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    pump(wait < 0 ? 0 : int(wait));
  }
}

void SdlWindow::pump(int wait_ms) {
  SDL_Event e;
  if (SDL_WaitEventTimeout(&e, wait_ms)) {
    handle(e);
    while (SDL_PollEvent(&e)) handle(e);
  }
  if (take_frame()) dirty_ = true;
  const auto now = Clock::now();
  const int phase = blink_phase(now - started_);
  if ((dirty_ || (blinking_ && phase != drawn_phase_)) && now - last_draw_ >= FRAME) {
    draw((phase & 1) == 0, (phase & 2) == 0);
    SDL_RenderPresent(renderer_);
    drawn_phase_ = phase;
    dirty_ = false;
    last_draw_ = now;
  }
}

void SdlWindow::stop() {
  stopping_.store(true);
  if (!sdl_started_) return;
  SDL_Event e{};
  e.type = wake_event_;
  SDL_PushEvent(&e);
}

void SdlWindow::hold_until_dismissed() {
  if (!renderer_ || closed_.load()) return;
  SDL_SetWindowTitle(window_, "PC KRY BASIC: the program has ended (press a key or close the window)");
  holding_ = true;
  stopping_.store(false);
  dirty_ = true;
  run();
  holding_ = false;
}

void SdlWindow::handle(const SDL_Event& e) {
  if (holding_) {
    const bool closing = e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE);
    if (closing || e.type == SDL_KEYDOWN) stopping_.store(true);
    else if (e.type == SDL_WINDOWEVENT) dirty_ = true;
    return;
  }
  switch (e.type) {
    case SDL_QUIT: close(); return;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) close();
      else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) set_shift(0);
      else dirty_ = true;  // resized, exposed, shown
      return;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const uint16_t mod = e.key.keysym.mod;
      set_shift(closed_.load() ? 0 : pc_shift_state(mod));
      if (e.type == SDL_KEYUP) return;
      last_press_mod_ = mod;
      if (e.key.keysym.sym == SDLK_PAUSE && (mod & KMOD_CTRL)) {
        if (break_action_) break_action_();
      } else if (const uint16_t key = pc_key_for_press(e.key.keysym.sym, mod)) {
        push_key(key);
      }
      return;
    }
    case SDL_TEXTINPUT: {
      if (press_types_no_text(last_press_mod_)) return;
      uint16_t keys[SDL_TEXTINPUTEVENT_TEXT_SIZE];
      const size_t n = pc_keys_for_text(e.text.text, keys, SDL_TEXTINPUTEVENT_TEXT_SIZE);
      for (size_t i = 0; i < n; ++i) push_key(keys[i]);
      return;
    }
    default:
      if (e.type == wake_event_) wake_posted_.store(false);
      return;
  }
}

void SdlWindow::close() {
  if (closed_.load()) return;
  SDL_HideWindow(window_);
  end_keys();
}

void SdlWindow::display_lost() {
  std::fprintf(stderr, "kry: the display has gone; the program ends\n");
  end_keys();
  // Once the program has ended (its files written), the process ends here:
  // nothing can be shown any more.
  for (int i = 0; i < 1000 && !stopping_.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::exit(DISPLAY_LOST_EXIT);
}

void SdlWindow::end_keys() {
  if (closed_.load()) return;
  // The end is asked for before a waiting reader is let go, so that the
  // reader finds it at once.
  if (close_action_) close_action_();
  {
    std::lock_guard<std::mutex> lock(key_mu_);
    shift_.store(0);
    closed_.store(true);
    key_count_.store(0);
  }
  key_cv_.notify_all();
}

void SdlWindow::set_shift(uint8_t state) {
  if (shift_.load() == state) return;
  {
    std::lock_guard<std::mutex> lock(key_mu_);
    shift_.store(state);
  }
  // A program waiting for Shift (paged output) waits for keys meanwhile.
  key_cv_.notify_all();
}

void SdlWindow::push_key(uint16_t key) {
  if (closed_.load()) return;
  {
    std::lock_guard<std::mutex> lock(key_mu_);
    const size_t count = key_count_.load();
    if (count == KEY_ROOM) return;  // the queue is full: the key is lost, as a PC's buffer loses it
    keys_[(key_head_ + count) % KEY_ROOM] = key;
    key_count_.store(count + 1);
  }
  key_cv_.notify_one();
}

KeyWait SdlWindow::next_key(int timeout_ms, uint16_t& key) {
  std::unique_lock<std::mutex> lock(key_mu_);
  const uint8_t shift = shift_.load();
  const auto ready = [&] { return key_count_.load() != 0 || closed_.load() || shift_.load() != shift; };
  if (timeout_ms < 0) key_cv_.wait(lock, ready);
  else if (timeout_ms > 0) key_cv_.wait_for(lock, std::chrono::milliseconds(timeout_ms), ready);
  const size_t count = key_count_.load();
  if (count == 0) return KeyWait::None;
  key = keys_[key_head_];
  key_head_ = (key_head_ + 1) % KEY_ROOM;
  key_count_.store(count - 1);
  return KeyWait::Key;
}

bool SdlWindow::frame_due() { return Clock::now() - last_show_ >= FRAME; }

void SdlWindow::show(const ScreenView& view, bool urgent) {
  (void)urgent;  // every frame is sent at once; frame_due keeps the others to the display's rate
  last_show_ = Clock::now();
  {
    std::lock_guard<std::mutex> lock(frame_mu_);
    Frame& f = pending_;
    f.view = view;
    const uint8_t* from = view.graphics ? view.pixels : view.cells;
    const size_t n = !from           ? 0
                     : view.graphics ? size_t(view.width) * view.height
                                     : size_t(view.rows) * view.columns * 2;
    f.data.assign(from, from + n);
    f.view.cells = !view.graphics && from ? f.data.data() : nullptr;
    f.view.pixels = view.graphics && from ? f.data.data() : nullptr;
    have_pending_ = true;
  }
  if (!sdl_started_ || wake_posted_.exchange(true)) return;
  SDL_Event e{};
  e.type = wake_event_;
  SDL_PushEvent(&e);
}

void SdlWindow::reset() {
  std::lock_guard<std::mutex> lock(frame_mu_);
  have_pending_ = false;
}

bool SdlWindow::take_frame() {
  std::lock_guard<std::mutex> lock(frame_mu_);
  if (!have_pending_) return false;
  have_pending_ = false;
  // A program waiting for a key offers the same screen again and again.
  if (same_picture(pending_.view, shown_.view) && pending_.data == shown_.data) return false;
  std::swap(pending_, shown_);
  blinking_ = blinks(shown_.view);
  return true;
}

void SdlWindow::draw(bool cursor_on, bool blink_on) {
  const ScreenView* view = &shown_.view;
  ScreenView hidden;
  if (!blink_on && view->blink && view->cells) {
    // Blinking characters hidden: drawn in their background colour.
    hidden = *view;
    hidden_cells_ = shown_.data;
    for (size_t i = 1; i < hidden_cells_.size(); i += 2) {
      uint8_t& attr = hidden_cells_[i];
      if (attr & 0x80) attr = uint8_t((attr & 0xF0) | ((attr >> 4) & 7));
    }
    hidden.cells = hidden_cells_.data();
    view = &hidden;
  }
  if (!render_screen(*view, image_, cursor_on)) {
    // A raster that cannot be shown yet: its size in colour 0.
    screen_size(*view, image_.width, image_.height);
    image_.bytes.resize(size_t(image_.width) * image_.height * 3);
    const Rgb c = view->colours[0];
    for (size_t i = 0; i < image_.bytes.size(); i += 3)
      image_.bytes[i] = c.r, image_.bytes[i + 1] = c.g, image_.bytes[i + 2] = c.b;
  }
  if (!texture_ || texture_w_ != image_.width || texture_h_ != image_.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB24, SDL_TEXTUREACCESS_STREAMING, int(image_.width),
                                 int(image_.height));
    texture_w_ = image_.width;
    texture_h_ = image_.height;
  }
  const Rgb b = shown_.view.border;
  SDL_SetRenderDrawColor(renderer_, b.r, b.g, b.b, 255);
  SDL_RenderClear(renderer_);
  if (!texture_) return;
  SDL_UpdateTexture(texture_, nullptr, image_.bytes.data(), int(image_.width * 3));
  int out_w = 0, out_h = 0;
  SDL_GetRendererOutputSize(renderer_, &out_w, &out_h);
  const PicturePlace p = picture_place(image_.width, image_.height, out_w, out_h);
  const SDL_Rect to{p.x, p.y, p.w, p.h};
  SDL_RenderCopy(renderer_, texture_, nullptr, &to);
}

bool SdlWindow::read_back(RgbImage& out, bool cursor_on, bool blink_on) {
  take_frame();
  draw(cursor_on, blink_on);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  out.width = unsigned(w);
  out.height = unsigned(h);
  out.bytes.resize(size_t(w) * size_t(h) * 3);
  const bool read = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, out.bytes.data(), w * 3) == 0;
  SDL_RenderPresent(renderer_);
  dirty_ = true;  // the blinking takes over again from the next round
  return read;
}

bool SdlWindow::finish() {
  if (!renderer_) return true;
  RgbImage last;
  const bool read = read_back(last);
  if (capture_path_.empty()) return true;
  if (!read) {
    cannot_capture(capture_path_, SDL_GetError());
    return false;
  }
  try {
    write_png(capture_path_, last);
  } catch (const PngError& e) {
    cannot_capture(capture_path_, e.what());
    return false;
  }
  return true;
}

}  // namespace kry::host
