// The screen's workspace fields as the drawing code reads them: the class of
// the mode, the text window, the text attribute, the display page, and the
// parameters of the VDU code being handled. Reads and writes the workspace
// only.
#pragma once
#include <cstdint>

#include "basic/runtime/workspace.h"

namespace kry {

// The class of the current mode: below 2 text only; bit 0 set 80 columns;
// 2 four colours interleaved, 3 two colours interleaved; 4 and above the
// sixteen-colour planar modes; 6 and above 350 or 480 lines; 8 and above
// 480 lines and 30 rows.
inline uint8_t screen_class() { return DATA[ws::SCREEN_CLASS]; }
inline bool graphics_screen() { return screen_class() >= 2; }
inline uint8_t last_column() { return (screen_class() & 1) ? 79 : 39; }
inline uint8_t last_row() { return screen_class() >= 8 ? 29 : 24; }

// The four-colour modes show logical colours 0, 1, 2, 3 as pixel values 0,
// 2, 1, 3 (and pixel values as logical colours the same way).
inline uint8_t four_colour_swap(uint8_t v) {
  constexpr uint8_t SWAPPED[4] = {0, 2, 1, 3};
  return SWAPPED[v & 3];
}

inline uint8_t display_page() { return DATA[ws::DISPLAY_PAGE]; }
inline uint8_t text_attr() { return DATA[ws::TEXT_ATTR]; }

// Absolute cell coordinates, inclusive.
struct TextWindow {
  uint8_t left, top, right, bottom;
};

inline TextWindow text_window() {
  const uint8_t* w = DATA + ws::TEXT_WINDOW;
  return TextWindow{w[0], w[1], w[2], w[3]};
}

inline void set_text_window(TextWindow w) {
  uint8_t* p = DATA + ws::TEXT_WINDOW;
  p[0] = w.left;
  p[1] = w.top;
  p[2] = w.right;
  p[3] = w.bottom;
}

// The parameters of an n-parameter code, in the order received: they end
// at the ninth byte of the buffer.
inline const uint8_t* vdu_params(unsigned n) { return DATA + ws::VDU_PARAMS + 9 - n; }
inline uint16_t vdu_param_word(unsigned n, unsigned i) {
  const uint8_t* p = vdu_params(n) + i;
  return uint16_t(p[0] | p[1] << 8);
}

}  // namespace kry
