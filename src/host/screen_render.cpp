// The screen drawn as a picture. Until the PC font is drawn, a character
// other than a blank shows as a block in its cell's foreground colour.
#include "host/screen_render.h"

namespace kry::host {
namespace {

bool blank(uint8_t code) { return code == 0 || code == ' ' || code == 255; }

void render_text(const ScreenView& v, const RenderOptions& o, ScreenImage& out) {
  const unsigned ch = v.cell_height;
  for (unsigned row = 0; row < v.rows; ++row)
    for (unsigned col = 0; col < v.columns; ++col) {
      const uint8_t code = v.cells[(row * v.columns + col) * 2];
      const uint8_t attr = v.cells[(row * v.columns + col) * 2 + 1];
      const Rgb bg = v.colours[(attr >> 4) & (v.blink ? 7 : 15)];
      const Rgb fg = v.colours[attr & 15];
      const bool hidden = v.blink && (attr & 0x80) && !o.blink_on;
      const bool cursor_here = o.cursor && v.cursor_visible && row == v.cursor_row && col == v.cursor_column;
      for (unsigned y = 0; y < ch; ++y) {
        const bool glyph_row = !hidden && !blank(code) && y >= 2 && y + 2 < ch;
        const bool cursor_row = cursor_here && v.cursor_start <= v.cursor_end && y >= v.cursor_start &&
                                y <= v.cursor_end;
        Rgb* line = &out.pixels[(row * ch + y) * out.width + col * 8];
        for (unsigned x = 0; x < 8; ++x) line[x] = cursor_row || (glyph_row && x >= 1 && x < 7) ? fg : bg;
      }
    }
}

}  // namespace

void render_screen(const ScreenView& view, const RenderOptions& options, ScreenImage& out) {
  out.width = view.graphics ? view.width : view.columns * 8u;
  out.height = view.graphics ? view.height : unsigned(view.rows) * view.cell_height;
  out.pixels.assign(size_t(out.width) * out.height, view.colours[0]);
  if (!view.graphics && view.cells) render_text(view, options, out);
  if (view.graphics && view.pixels)
    for (size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = view.colours[view.pixels[i] & 15];
}

}  // namespace kry::host
