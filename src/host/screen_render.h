// The screen as a picture: a ScreenView drawn into an RGB image at the
// adapter's own resolution (text modes 8 x cell_height pixels a cell,
// graphics modes a pixel a pixel). Pure: touches nothing but the image.
#pragma once
#include <cstdint>
#include <vector>

#include "host/interfaces.h"

namespace kry::host {

struct ScreenImage {
  unsigned width = 0, height = 0;
  std::vector<Rgb> pixels;  // width x height, row by row
};

struct RenderOptions {
  bool cursor = false;   // draw the text cursor
  bool blink_on = true;  // blinking characters in their visible phase
};

void render_screen(const ScreenView& view, const RenderOptions& options, ScreenImage& out);

}  // namespace kry::host
