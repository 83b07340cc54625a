// Screen modes and colours: MODE with its checks, the screen state a mode
// starts with, the text colour, the palette, the default colours, the
// display controller's registers and the cursor shape, and the user-defined
// character shapes of VDU 23. Works through the platform's video service.
#pragma once
#include <cstdint>

namespace kry {

// Adopts the platform's current mode and resets the screen state for it
// (start-up, and every mode change).
void screen_init();

void vdu_mode();            // VDU 22, n
void vdu_colour();          // VDU 17, q
void vdu_palette();         // VDU 19, l, p, r, g, b
void vdu_default_colours(); // VDU 20
void vdu_23();              // VDU 23, n, and eight bytes

// The normal cursor shape: a line at the bottom of the cell, a block in
// overwrite mode.
void set_cursor_shape();

// The graphics half of the default windows: the origin, the graphics
// window and the current and previous points.
void graphics_defaults();

// GCOL a, q: the action and colour of the foreground, or with bit 7 of q
// the background.
void set_gcol(uint8_t action, uint8_t q);

}  // namespace kry
