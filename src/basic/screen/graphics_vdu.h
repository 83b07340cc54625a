// The graphics side of the VDU codes: GCOL, the origin, the graphics window,
// CLG and PLOT, and characters and cursor movements at the graphics cursor
// (VDU 5 mode). Ignored in the text-only modes.
#pragma once
#include <cstdint>

namespace kry {

void graphics_gcol();    // VDU 18, a, q
void graphics_origin();  // VDU 29, x; y;
void graphics_window();  // VDU 24, left; bottom; right; top;
void graphics_clear();   // VDU 16
void graphics_plot();    // VDU 25, k, x; y;

// VDU 5 mode: a character at the graphics cursor (127 deletes), VDU 27's
// byte shown as its shape, and the cursor movements.
void graphics_char(uint8_t c);
void graphics_char_shape(uint8_t c);
void graphics_back();
void graphics_forward();
void graphics_line_feed();
void graphics_up();
void graphics_return();
void graphics_home();

}  // namespace kry
