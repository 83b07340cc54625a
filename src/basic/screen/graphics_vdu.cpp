// The graphics VDU codes. The colours and the origin are kept; drawing
// (CLG, PLOT and the graphics window's checks) takes its parameters and
// draws nothing until the drawing code is built, and characters at the
// graphics cursor stop with "not built yet".
#include "basic/screen/graphics_vdu.h"

#include "basic/runtime/errors.h"
#include "basic/screen/screen_modes.h"
#include "basic/screen/screen_state.h"

namespace kry {

void graphics_gcol() {
  if (!graphics_screen()) return;
  const uint8_t* p = vdu_params(2);
  set_gcol(p[0], p[1]);
}

void graphics_origin() {
  st16(ws::ORIGIN_X, vdu_param_word(4, 0));
  st16(ws::ORIGIN_Y, vdu_param_word(4, 2));
}

void graphics_window() {}
void graphics_clear() {}
void graphics_plot() {}

void graphics_char(uint8_t) { not_yet("characters at the graphics cursor"); }
void graphics_char_shape(uint8_t) { not_yet("characters at the graphics cursor"); }
void graphics_back() { not_yet("the graphics cursor's movements"); }
void graphics_forward() { not_yet("the graphics cursor's movements"); }
void graphics_line_feed() { not_yet("the graphics cursor's movements"); }
void graphics_up() { not_yet("the graphics cursor's movements"); }
void graphics_return() { not_yet("the graphics cursor's movements"); }
void graphics_home() { not_yet("the graphics cursor's movements"); }

}  // namespace kry
