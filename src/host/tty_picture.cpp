// The picture's scale and place on the terminal, and its blocks' colours.
#include "host/tty_picture.h"

#include <cstring>

namespace kry::host {
namespace {

// The narrowest picture drawn: its width in columns.
constexpr unsigned SMALLEST_COLUMNS = 40;

// Rounds up, so pixels left over at the right or bottom edge still get a block; b must not be 0.
unsigned up_div(unsigned a, unsigned b) { return (a + b - 1) / b; }

// Pixels twice as tall as wide.
bool tall_pixels(unsigned width, unsigned height) { return width > 2 * height; }

// With tall pixels step_x must be even and at least 2: a step of 1 would make step_y 0 and the
// division for the rows would fail.
PictureFit fit_for(unsigned width, unsigned height, unsigned step_x) {
  PictureFit f;
  f.step_x = uint16_t(step_x);
  f.step_y = uint16_t(tall_pixels(width, height) ? step_x / 2 : step_x);
  f.columns = uint16_t(up_div(width, step_x));
  f.rows = uint16_t(up_div(up_div(height, f.step_y), 2));
  return f;
}

}  // namespace

// Tries steps from the finest up and stops at the first that fits. For 640 x 200 on 80 x 24, step
// 8 gives 80 columns but 25 rows, so step 10 is taken: 64 x 20 cells, left 8, top 2. fit is
// written only on success, the needed size only on failure.
bool fit_picture(unsigned width, unsigned height, unsigned term_columns, unsigned term_rows, PictureFit& fit,
                 unsigned& need_columns, unsigned& need_rows) {
  const unsigned by = tall_pixels(width, height) ? 2 : 1;
  unsigned largest = width / SMALLEST_COLUMNS / by * by;
  // A raster under 40 pixels wide would otherwise give 0, and fit_for would divide by it.
  if (largest < by) largest = by;
  for (unsigned step = by; step <= largest; step += by) {
    const PictureFit f = fit_for(width, height, step);
    if (f.columns <= term_columns && f.columns <= PICTURE_COLUMNS_MAX && f.rows <= term_rows) {
      fit = f;
      fit.left = uint16_t((term_columns - f.columns) / 2);
      fit.top = uint16_t((term_rows - f.rows) / 2);
      return true;
    }
  }
  const PictureFit smallest = fit_for(width, height, largest);
  need_columns = smallest.columns;
  need_rows = smallest.rows;
  return false;
}

uint8_t raster_background(const ScreenView& v) {
  uint32_t counts[16] = {};
  const size_t n = size_t(v.width) * v.height;
  for (size_t i = 0; i < n; ++i) ++counts[v.pixels[i] & 15];
  uint8_t best = 0;
  // The strict comparison in rising order keeps the lowest colour on a tie.
  for (uint8_t c = 1; c < 16; ++c)
    if (counts[c] > counts[best]) best = c;
  return best;
}

void block_row(const ScreenView& v, const PictureFit& fit, uint8_t background, unsigned half_row, uint8_t* out) {
  const unsigned y0 = half_row * fit.step_y;
  if (y0 >= v.height) {
    std::memset(out, BORDER_BLOCK, fit.columns);
    return;
  }
  const unsigned y1 = y0 + fit.step_y < v.height ? y0 + fit.step_y : v.height;
  for (unsigned column = 0; column < fit.columns; ++column) {
    const unsigned x0 = column * fit.step_x;
    const unsigned x1 = x0 + fit.step_x < v.width ? x0 + fit.step_x : v.width;
    uint16_t counts[16] = {};
    bool ink = false;
    for (unsigned y = y0; y < y1; ++y) {
      const uint8_t* p = v.pixels + size_t(y) * v.width;
      for (unsigned x = x0; x < x1; ++x) {
        const uint8_t c = p[x] & 15;
        ++counts[c];
        ink |= c != background;
      }
    }
    uint8_t best = background;
    if (ink) {
      // With the background's count at 0, a single pixel of another colour wins the block.
      counts[background] = 0;
      for (uint8_t c = 0; c < 16; ++c)
        if (counts[c] > counts[best]) best = c;
    }
    out[column] = best;
  }
}

}  // namespace kry::host
