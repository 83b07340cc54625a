// The emulated screen as an RGB picture, for the window backend and the
// screenshot file: text cells drawn with the PC font, graphics pixels in
// their colours. Sees the host interfaces and the font; touches nothing else.
#pragma once
#include <cstdint>
#include <vector>

#include "host/interfaces.h"

namespace kry::host {

// Three bytes (red, green, blue) a pixel, row by row from the top.
struct RgbImage {
  unsigned width = 0, height = 0;
  std::vector<uint8_t> bytes;
};

// The picture's size: text modes 8 pixels a column and cell_height a row
// (80 x 25 with 16-row cells is 640 x 400); graphics modes their raster.
void screen_size(const ScreenView& view, unsigned& width, unsigned& height);

// Draws the screen into `image`, sized to it (storage is kept between
// calls, so drawing the same mode again allocates nothing). Blinking
// characters are drawn in their visible phase; with `cursor` the text
// cursor's scan lines are lit in its cell's foreground colour. False, and
// the image untouched, when the view's graphics raster cannot be shown yet.
bool render_screen(const ScreenView& view, RgbImage& image, bool cursor = false);

}  // namespace kry::host
