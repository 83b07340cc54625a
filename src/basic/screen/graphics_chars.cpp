// Characters at the graphics cursor (VDU 5 mode): the shapes drawn with the
// graphics action, transparently, clipped to the graphics window; the
// cursor's movements inside the window; the graphics delete. And the shapes
// as CALL &FFF1 reads them.
#include "basic/screen/graphics_chars.h"

#include "basic/screen/graphics_vdu.h"
#include "basic/screen/pixel_ops.h"
#include "common/pc_font.h"
#include "pc/dos/dos_vectors.h"

namespace kry {
namespace {

constexpr uint8_t DELETE = 127, DOT = 7, DOT_INVERSE = 8;
constexpr unsigned CELL_ROWS = 8;

// FONT_8X8: codes 0 to 127 are the common font's 8-row shapes.
const uint8_t* font_8x8(uint8_t code) { return pc_glyph_rows(uint8_t(code & 127), 8); }

const uint8_t* shape_of(uint8_t code) {
  return code < 128 ? font_8x8(code) : DATA + ws::USER_CHARS + (code - 128u) * 8;
}

// A cell's width in device units: 8 pixels, counted in half pixels in the
// four-colour modes.
uint16_t cell_width() { return screen_class() == 2 ? 16 : 8; }

void line_down() {
  const GraphicsWindow w = gwin();
  const uint16_t y = uint16_t(ld16(ws::CUR_Y) + CELL_ROWS);
  st16(ws::CUR_Y, y > w.bottom ? w.top : y);
}

void line_up() {
  const GraphicsWindow w = gwin();
  const uint16_t y = uint16_t(ld16(ws::CUR_Y) - CELL_ROWS);
  st16(ws::CUR_Y, y < w.top ? uint16_t(w.bottom - (CELL_ROWS - 1)) : y);
}

void advance() {
  const GraphicsWindow w = gwin();
  const uint16_t x = uint16_t(ld16(ws::CUR_X) + cell_width());
  if (x > w.right) {
    st16(ws::CUR_X, w.left);
    line_down();
  } else {
    st16(ws::CUR_X, x);
  }
}

// The shape of code with the PlotWord at the current point, which then
// advances.
void draw_char(uint8_t code, uint16_t word) {
  const GraphicsWindow w = gwin();
  const DevicePoint at = cur_point();
  const uint16_t step = screen_class() == 2 ? 2 : 1;
  const DevicePoint beyond{uint16_t(at.x + cell_width()), uint16_t(at.y + CELL_ROWS)};
  const bool at_inside = outcode(at, w) == 0, beyond_inside = outcode(beyond, w) == 0;
  if (!at_inside && !beyond_inside) {
    st16(ws::CUR_X, uint16_t(at.x + cell_width()));
    return;
  }
  const bool clip = !(at_inside && beyond_inside);
  set_plot_word(word);
  const uint8_t* rows = shape_of(code);
  for (unsigned r = 0; r < CELL_ROWS; ++r) {
    const uint8_t bits = rows[r];
    if (bits == 0) continue;
    for (unsigned i = 0; i < 8; ++i) {
      if (!(bits & 0x80 >> i)) continue;
      const DevicePoint p{uint16_t(at.x + i * step), uint16_t(at.y + r)};
      if (clip) plot_point(p);
      else if (word != PLOT_NOTHING) apply_pixel(pixel_column(p.x), pixel_row(p.y), word);
    }
  }
  advance();
}

}  // namespace

void read_char_definition(uint8_t code, uint8_t out[8]) {
  if (code < 128) {
    const uint8_t* rows = font_8x8(code);
    for (unsigned i = 0; i < 8; ++i) out[i] = rows[i];
    return;
  }
  const uint32_t vector = dos_get_vector(0x1F);
  const uint32_t table = seg_phys(uint16_t(vector >> 16), uint16_t(vector));
  for (unsigned i = 0; i < 8; ++i) out[i] = rd8(table + (code - 128u) * 8 + i);
}

void graphics_char(uint8_t c) {
  if (c != DELETE) return draw_char(c, ld16(ws::GCOL_FG_PLOT));
  const uint16_t background = ld16(ws::GCOL_BG_PLOT);
  graphics_back();
  draw_char(DOT, background);
  graphics_back();
  draw_char(DOT_INVERSE, background);
  graphics_back();
}

void graphics_char_shape(uint8_t c) { draw_char(c, ld16(ws::GCOL_FG_PLOT)); }

void graphics_back() {
  const GraphicsWindow w = gwin();
  const uint16_t x = uint16_t(ld16(ws::CUR_X) - cell_width());
  if (x < w.left) {
    st16(ws::CUR_X, uint16_t(w.right + 1 - cell_width()));
    line_up();
  } else {
    st16(ws::CUR_X, x);
  }
}

void graphics_forward() { advance(); }
void graphics_line_feed() { line_down(); }
void graphics_up() { line_up(); }
void graphics_return() { st16(ws::CUR_X, gwin().left); }
void graphics_home() {
  const GraphicsWindow w = gwin();
  st16(ws::CUR_X, w.left);
  st16(ws::CUR_Y, w.top);
}

}  // namespace kry
