// Cells to UTF-8 lines; in graphics modes each 8-pixel-wide cell's ink is
// looked up among the font's shapes.
#include "host/screen_text.h"

#include <cstring>
#include <utility>

#include "common/pc_charset.h"
#include "common/pc_font.h"
#include "common/utf8.h"

namespace kry::host {
namespace {

constexpr unsigned CELL_WIDTH = 8, TALLEST_GLYPH = 16, COLOURS = 16;

// The font height a graphics raster's characters use.
unsigned glyph_height(unsigned raster_height) {
  if (raster_height >= 480) return 16;
  if (raster_height >= 350) return 14;
  return 8;
}

// The code whose shape is the cell's ink with `background` as its
// background colour, or 0.
uint8_t match(const uint8_t* top, unsigned stride, unsigned h, unsigned background) {
  uint8_t ink[TALLEST_GLYPH] = {};
  bool any = false;
  for (unsigned y = 0; y < h; ++y) {
    for (unsigned x = 0; x < CELL_WIDTH; ++x)
      if ((top[y * stride + x] & 15) != background) ink[y] = uint8_t(ink[y] | 0x80 >> x);
    any = any || ink[y];
  }
  if (!any) return 0;
  for (unsigned code = 1; code < 256; ++code)
    if (std::memcmp(pc_glyph_rows(uint8_t(code), h), ink, h) == 0) return uint8_t(code);
  return 0;
}

// The code whose shape is the ink of the cell at (col, row), or ' '. The
// background is the cell's most frequent colour; where colours tie (a
// shape with as much ink as background), each of them in turn, lowest
// first.
uint8_t recognise(const ScreenView& v, unsigned col, unsigned row, unsigned h) {
  unsigned count[COLOURS] = {};
  const uint8_t* top = v.pixels + size_t(row) * h * v.width + col * CELL_WIDTH;
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < CELL_WIDTH; ++x) ++count[top[y * v.width + x] & 15];
  unsigned most = 0;
  for (unsigned c = 0; c < COLOURS; ++c)
    if (count[c] > most) most = count[c];
  for (unsigned c = 0; c < COLOURS; ++c)
    if (count[c] == most)
      if (const uint8_t code = match(top, v.width, h, c)) return code;
  return ' ';
}

void end_line(std::string& out, size_t line_start) {
  size_t end = out.size();
  while (end > line_start && out[end - 1] == ' ') --end;
  out.resize(end);
  out += '\n';
}

}  // namespace

bool screen_text(const ScreenView& view, std::string& text) {
  const unsigned h = glyph_height(view.height);
  const bool readable = view.graphics ? view.pixels && view.width >= view.columns * CELL_WIDTH &&
                                            view.height >= view.rows * h
                                      : view.cells != nullptr;
  if (!readable) return false;
  std::string out;
  for (unsigned row = 0; row < view.rows; ++row) {
    const size_t start = out.size();
    for (unsigned col = 0; col < view.columns; ++col) {
      const uint8_t code = view.graphics ? recognise(view, col, row, h) : view.cells[(row * view.columns + col) * 2];
      append_utf8(out, pc_glyph(code));
    }
    end_line(out, start);
  }
  text = std::move(out);
  return true;
}

}  // namespace kry::host
