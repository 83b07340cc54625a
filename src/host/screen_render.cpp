// Text cells through the font's rows into RGB, graphics colour numbers
// through the view's sixteen colours.
#include "host/screen_render.h"

#include "common/pc_font.h"

namespace kry::host {
namespace {

// Turns a ScreenView into rows of RGB bytes. render_screen sizes the image through screen_size,
// then draws either the graphics pixels or the text cells, with the cursor last because it paints
// over its cell. The draw functions do not check the buffer's size, so the resize must come first.
constexpr unsigned CELL_WIDTH = 8, TALLEST_GLYPH = 16;

inline void put(uint8_t* p, Rgb c) {
  p[0] = c.r;
  p[1] = c.g;
  p[2] = c.b;
}

void draw_text(const ScreenView& v, RgbImage& image) {
  const unsigned h = v.cell_height, stride = image.width * 3;
  // With blink on, the attribute's top bit no longer selects a colour: 0x9F has background 1, but
  // 9 when blink is off.
  const uint8_t background_mask = v.blink ? 0x07 : 0x0F;
  for (unsigned row = 0; row < v.rows; ++row)
    for (unsigned col = 0; col < v.columns; ++col) {
      const uint8_t* cell = v.cells + (row * v.columns + col) * 2;
      const uint8_t attr = cell[1];
      const Rgb fg = v.colours[attr & 0x0F], bg = v.colours[(attr >> 4) & background_mask];
      const uint8_t* glyph = pc_glyph_rows(cell[0], h);
      // On a monochrome view foreground numbers 1 and 9 mean underlined, drawn by filling the
      // cell's last row.
      const bool underline = v.monochrome && (attr & 0x07) == 1;
      uint8_t* top = image.bytes.data() + row * h * stride + col * CELL_WIDTH * 3;
      for (unsigned y = 0; y < h; ++y) {
        // Cells taller than 16 rows are filled up with background, and glyph is not read past row
        // 15.
        const uint8_t bits = underline && y == h - 1 ? 0xFF : y < TALLEST_GLYPH ? glyph[y] : 0;
        uint8_t* p = top + y * stride;
        for (unsigned x = 0; x < CELL_WIDTH; ++x, p += 3) put(p, bits & (0x80 >> x) ? fg : bg);
      }
    }
}

void draw_cursor(const ScreenView& v, RgbImage& image) {
  // A start line greater than the end line hides the cursor.
  if (!v.cursor_visible || v.cursor_start > v.cursor_end || v.cursor_row >= v.rows ||
      v.cursor_column >= v.columns)
    return;
  const unsigned h = v.cell_height, stride = image.width * 3;
  const uint8_t attr = v.cells[(v.cursor_row * v.columns + v.cursor_column) * 2 + 1];
  const Rgb fg = v.colours[attr & 0x0F];
  // Lines beyond the cell are cut off: 14 to 20 in a 16-row cell lights 14 and 15.
  for (unsigned y = v.cursor_start; y <= v.cursor_end && y < h; ++y) {
    uint8_t* p = image.bytes.data() + (v.cursor_row * h + y) * stride + v.cursor_column * CELL_WIDTH * 3;
    for (unsigned x = 0; x < CELL_WIDTH; ++x, p += 3) put(p, fg);
  }
}

void draw_pixels(const ScreenView& v, RgbImage& image) {
  const size_t n = size_t(v.width) * v.height;
  uint8_t* p = image.bytes.data();
  // The mask keeps the index within the sixteen colours whatever the pixel byte holds.
  for (size_t i = 0; i < n; ++i, p += 3) put(p, v.colours[v.pixels[i] & 0x0F]);
}

}  // namespace

void screen_size(const ScreenView& view, unsigned& width, unsigned& height) {
  if (view.graphics) {
    width = view.width;
    height = view.height;
  } else {
    width = view.columns * CELL_WIDTH;
    height = unsigned(view.rows) * view.cell_height;
  }
}

bool render_screen(const ScreenView& view, RgbImage& image, bool cursor) {
  if (view.graphics ? view.pixels == nullptr : view.cells == nullptr) return false;
  screen_size(view, image.width, image.height);
  image.bytes.resize(size_t(image.width) * image.height * 3);
  if (view.graphics) {
    draw_pixels(view, image);
  } else {
    draw_text(view, image);
    if (cursor) draw_cursor(view, image);
  }
  return true;
}

}  // namespace kry::host
