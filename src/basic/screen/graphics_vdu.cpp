// The graphics VDU codes: GCOL, the origin, the graphics window, CLG, and
// PLOT's point bookkeeping and its dispatch on k to the drawing operations.
// GCOL, CLG and PLOT are ignored in the text-only modes. (The characters and
// cursor movements of VDU 5 mode are in graphics_chars.cpp.)
#include "basic/screen/graphics_vdu.h"

#include "basic/screen/graphics_ops.h"
#include "basic/screen/screen_modes.h"

namespace kry {
namespace {

uint16_t word_for(uint8_t k) {
  switch (k & 3) {
    case 0: return PLOT_NOTHING;
    case 1: return ld16(ws::GCOL_FG_PLOT);
    case 2: return PLOT_INVERT;
    default: return ld16(ws::GCOL_BG_PLOT);
  }
}

// PLOT's operations by k ÷ 8, with the three points after the shift.
using PlotOperation = void (*)(uint8_t k, DevicePoint p1, DevicePoint p2, DevicePoint p3);

void op_line(uint8_t k, DevicePoint, DevicePoint p2, DevicePoint p3) {
  if (k & 3) draw_line(k, p2, p3);  // k AND 3 = 0: a move
}
void op_point(uint8_t, DevicePoint, DevicePoint, DevicePoint p3) { plot_point(p3); }
void op_run(uint8_t k, DevicePoint, DevicePoint, DevicePoint p3) { horizontal_fill(k, p3); }
void op_triangle(uint8_t, DevicePoint p1, DevicePoint p2, DevicePoint p3) { fill_triangle(p1, p2, p3); }
void op_rectangle(uint8_t, DevicePoint, DevicePoint p2, DevicePoint p3) { fill_rectangle(p2, p3); }
void op_parallelogram(uint8_t, DevicePoint p1, DevicePoint p2, DevicePoint p3) {
  fill_parallelogram(p1, p2, p3);
}
void op_flood(uint8_t, DevicePoint, DevicePoint, DevicePoint p3) { flood_fill(false, p3); }
void op_flood_not_foreground(uint8_t, DevicePoint, DevicePoint, DevicePoint p3) { flood_fill(true, p3); }
void op_circle(uint8_t, DevicePoint, DevicePoint p2, DevicePoint p3) { draw_circle(false, p2, p3); }
void op_disc(uint8_t, DevicePoint, DevicePoint p2, DevicePoint p3) { draw_circle(true, p2, p3); }

// Codes 160 and above draw nothing.
constexpr PlotOperation PLOT_OPERATIONS[20] = {
    op_line, op_line, op_line, op_line, op_line, op_line, op_line, op_line,  // 0-63
    op_point,                                                                // 64-71
    op_run, op_triangle, op_run, op_rectangle, op_run, op_parallelogram, op_run,  // 72-127
    op_flood, op_flood_not_foreground,                                       // 128-143
    op_circle, op_disc,                                                      // 144-159
};

}  // namespace

void graphics_gcol() {
  if (!graphics_screen()) return;
  const uint8_t* p = vdu_params(2);
  set_gcol(p[0], p[1]);
}

void graphics_origin() {
  st16(ws::ORIGIN_X, vdu_param_word(4, 0));
  st16(ws::ORIGIN_Y, vdu_param_word(4, 2));
}

void graphics_window() {
  const DevicePoint lb = to_device(int16_t(vdu_param_word(8, 0)), int16_t(vdu_param_word(8, 2)));
  const DevicePoint rt = to_device(int16_t(vdu_param_word(8, 4)), int16_t(vdu_param_word(8, 6)));
  const GraphicsWindow w{lb.x, rt.y, rt.x, lb.y};
  const GraphicsWindow screen = screen_window();
  if (w.top < screen.top || w.right > screen.right || w.bottom > screen.bottom || w.left < screen.left ||
      w.right < w.left || w.bottom < w.top)
    return;
  set_gwin(w);
}

void graphics_clear() {
  if (!graphics_screen()) return;
  set_plot_word(ld16(ws::GCOL_BG_PLOT));
  const GraphicsWindow w = gwin();
  for (uint32_t y = w.top; y <= w.bottom; ++y) draw_span(uint16_t(y), w.left, w.right);
}

void graphics_plot() {
  if (!graphics_screen()) return;
  const uint8_t k = vdu_params(5)[0];
  const int16_t x = int16_t(vdu_param_word(5, 1)), y = int16_t(vdu_param_word(5, 3));
  const DevicePoint p3 = (k & 4) ? to_device(x, y) : to_device_relative(x, y);
  set_plot_word(word_for(k));
  const DevicePoint p1 = prev_point(), p2 = cur_point();
  set_prev_point(p2);
  set_cur_point(p3);
  if (k >> 3 < 20) PLOT_OPERATIONS[k >> 3](k, p1, p2, p3);
}

}  // namespace kry
