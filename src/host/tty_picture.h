// A graphics screen as half blocks on a terminal, without the terminal:
// how many pixels each half block stands for so that the picture is as
// large as the terminal allows with its shape kept, where it sits, and the
// colour each half block shows. Sees only the screen view.
//
// The rule: a terminal cell is about twice as tall as wide, so its upper
// and lower halves are about square. A half block stands for step_x pixels
// across and step_y down: step_y = step_x, except in a raster more than
// twice as wide as tall (640 x 200), whose pixels are twice as tall as wide,
// where step_y = step_x / 2 (step_x even). The smallest step_x whose
// picture fits the terminal is taken, down to 1 pixel a half block; the
// largest step_x tried makes the picture 40 columns wide, and a terminal
// too small for that one shows a notice instead. The picture is centred,
// the border colour around it.
//
// A block's colour: the screen's background (its most frequent colour)
// only when the block holds nothing else; otherwise the most frequent of
// its other colours (the lowest where they tie). So a line one pixel wide
// stays visible at any scale, and ink spreads to whole blocks.
#pragma once
#include <cstdint>

#include "host/interfaces.h"

namespace kry::host {

// The colour number of a half block outside the raster (a last terminal
// row half of which is below the picture): the border's.
constexpr uint8_t BORDER_BLOCK = 16;
// The widest picture drawn, in columns.
constexpr unsigned PICTURE_COLUMNS_MAX = 1024;

struct PictureFit {
  uint16_t step_x = 0, step_y = 0;  // pixels a half block stands for
  uint16_t columns = 0, rows = 0;   // terminal cells the picture covers
  uint16_t left = 0, top = 0;       // its first cell on the terminal
};

// The largest picture of a width x height raster that fits the terminal;
// false when even the smallest does not, with the terminal size it needs.
bool fit_picture(unsigned width, unsigned height, unsigned term_columns, unsigned term_rows, PictureFit& fit,
                 unsigned& need_columns, unsigned& need_rows);

// The raster's most frequent colour (the lowest where colours tie).
uint8_t raster_background(const ScreenView& v);

// The colours of a row of half blocks (half_row counted from the
// picture's top, two to a terminal row): fit.columns of them.
void block_row(const ScreenView& v, const PictureFit& fit, uint8_t background, unsigned half_row, uint8_t* out);

}  // namespace kry::host
