// Pixels of the graphics modes as the drawing code sees them: device points
// with their bias, the graphics window and the outcode test, the PlotWord in
// use, and the frame buffer's pixels and runs by screen class (points, spans,
// and the colour scans of the fills). Reads and writes the workspace and,
// through the PC's frame-buffer services, the interleaved buffer and the
// planes.
#pragma once
#include <cstdint>

#include "basic/screen/screen_state.h"
#include "pc/memory.h"

namespace kry {

// Device units carry this bias: pixel 0 is 0x8000, so that points off the
// screen to the left or above compare below the window.
constexpr uint16_t DEVICE_BIAS = 0x8000;

struct DevicePoint {
  uint16_t x, y;
};

// Inclusive device-unit edges.
struct GraphicsWindow {
  uint16_t left, top, right, bottom;
};

inline GraphicsWindow gwin() {
  return GraphicsWindow{ld16(ws::GWIN), ld16(ws::GWIN + 2), ld16(ws::GWIN + 4), ld16(ws::GWIN + 6)};
}
inline void set_gwin(const GraphicsWindow& w) {
  st16(ws::GWIN, w.left);
  st16(ws::GWIN + 2, w.top);
  st16(ws::GWIN + 4, w.right);
  st16(ws::GWIN + 6, w.bottom);
}

inline DevicePoint cur_point() { return DevicePoint{ld16(ws::CUR_X), ld16(ws::CUR_Y)}; }
inline DevicePoint prev_point() { return DevicePoint{ld16(ws::PREV_X), ld16(ws::PREV_Y)}; }
inline void set_cur_point(DevicePoint p) {
  st16(ws::CUR_X, p.x);
  st16(ws::CUR_Y, p.y);
}
inline void set_prev_point(DevicePoint p) {
  st16(ws::PREV_X, p.x);
  st16(ws::PREV_Y, p.y);
}

// A PlotWord: the OR mask in the high byte, the EOR mask in the low byte.
inline uint16_t plot_word() { return ld16(ws::PLOT_WORD); }
inline void set_plot_word(uint16_t w) { st16(ws::PLOT_WORD, w); }
constexpr uint16_t PLOT_NOTHING = 0x0000, PLOT_INVERT = 0x00FF;

// Outcode bits: above the top, below the bottom, left of the left edge,
// right of the right edge.
constexpr unsigned OUT_TOP = 8, OUT_BOTTOM = 4, OUT_LEFT = 2, OUT_RIGHT = 1;
inline unsigned outcode(DevicePoint p, const GraphicsWindow& w) {
  return (p.y < w.top ? OUT_TOP : 0) | (p.y > w.bottom ? OUT_BOTTOM : 0) | (p.x < w.left ? OUT_LEFT : 0) |
         (p.x > w.right ? OUT_RIGHT : 0);
}

// The class's raster: height in rows, device units per pixel across (2 in
// the four-colour modes, which count half pixels), and pixel width.
inline unsigned raster_height() {
  const uint8_t c = screen_class();
  return c >= 8 ? 480 : c >= 6 ? 350 : 200;
}
inline unsigned device_x_shift() { return screen_class() == 2 ? 1 : 0; }
inline unsigned raster_width() { return screen_class() == 2 || screen_class() == 4 ? 320 : 640; }

// The whole screen as a graphics window.
inline GraphicsWindow screen_window() {
  return GraphicsWindow{DEVICE_BIAS, DEVICE_BIAS, uint16_t(DEVICE_BIAS + (raster_width() << device_x_shift()) - 1),
                        uint16_t(DEVICE_BIAS + raster_height() - 1)};
}

// The pixel column and row of a device point inside the screen.
inline unsigned pixel_column(uint16_t x) { return unsigned(uint16_t(x - DEVICE_BIAS)) >> device_x_shift(); }
inline unsigned pixel_row(uint16_t y) { return uint16_t(y - DEVICE_BIAS); }
// The device x of a pixel column (the first half of a pixel in class 2).
inline uint16_t device_x(unsigned column) { return uint16_t(DEVICE_BIAS + (column << device_x_shift())); }

// The PlotWord applied to one pixel given by column and row (inside the
// screen; no window test).
void apply_pixel(unsigned column, unsigned row, uint16_t word);
// plot_word applied to the point if it is inside the window.
void plot_point(DevicePoint p);
// plot_word applied to the pixels of row y from x1 to x2 (device units),
// clipped to the window.
void draw_span(uint16_t y, uint16_t x1, uint16_t x2);
// A run of pixels of one row (inside the screen, c1 <= c2) with a PlotWord,
// a byte at a time.
void apply_run(unsigned row, unsigned c1, unsigned c2, uint16_t word);

// The colour tests of the fills: a pixel is or is not the graphics
// background or foreground colour.
enum class Colour : uint8_t { Background, NotBackground, Foreground, NotForeground };

// Scans of one row in pixel columns, a frame-buffer byte at a time. From
// column c rightwards while pixels pass the test, at most to last: the last
// column that passes (c - 1 when c itself fails). From c leftwards, at most
// to first: the first column that passes (c + 1 when c fails).
int scan_right(unsigned row, int c, int last, Colour test);
int scan_left(unsigned row, int c, int first, Colour test);

// The value of a pixel (inside the screen) as the frame buffer holds it.
uint8_t read_pixel(unsigned column, unsigned row);

}  // namespace kry
