// The VDU stream: parameter collection, the disabled screen, printer echo,
// and the dispatch of control codes to the screen's handlers.
#include "basic/screen/vdu_stream.h"

#include "basic/runtime/errors.h"
#include "basic/screen/graphics_vdu.h"
#include "basic/screen/screen_modes.h"
#include "basic/screen/screen_state.h"
#include "basic/screen/stream_text.h"
#include "basic/screen/text_cursor.h"
#include "pc/bios/video.h"
#include "pc/dos/dos_files.h"

namespace kry {
namespace {

uint8_t& flags() { return DATA[ws::OS_FLAGS]; }

// The printer sees the bytes 32 to 255 that are not parameters, the
// control codes 8 to 13, and VDU 1's parameter; a failure reaches the
// program as a device error.
void printer_echo(uint8_t b) {
  if (flags() & osf::PRINTER_ECHO) (void)dos_printer_output(b);
}

using VduHandler = void (*)(bool vdu5);

void vdu_nothing(bool) {}
void vdu_printer_byte(bool) { printer_echo(vdu_params(1)[0]); }
void vdu_printer_on(bool) { flags() |= osf::PRINTER_ECHO; }
void vdu_printer_off(bool) { flags() &= uint8_t(~osf::PRINTER_ECHO); }
void vdu_text_at_text_cursor(bool) { flags() &= uint8_t(~osf::VDU5); }
void vdu_text_at_graphics_cursor(bool) {
  if (graphics_screen()) flags() |= osf::VDU5;
}
void vdu_enable(bool) { flags() &= uint8_t(~osf::VDU_DISABLED); }
void vdu_disable(bool) { flags() |= osf::VDU_DISABLED; }
void vdu_bell(bool) {
  bios_teletype_bell();
  stream_bell();
}

// The cursor codes 8 to 13 echo to the printer first.
template <void (*Text)(), void (*Graphics)()>
void vdu_cursor(bool vdu5) {
  printer_echo(DATA[ws::VDU_PENDING_CODE]);
  if (vdu5) Graphics();
  else Text();
}
void vdu_clear(bool) {
  printer_echo(12);
  text_clear();
}
void vdu_paged_on(bool) { paged_on(); }
void vdu_paged_off(bool) { paged_off(); }
void vdu_clg(bool) { graphics_clear(); }
void vdu_colour_h(bool) { vdu_colour(); }
void vdu_gcol(bool) { graphics_gcol(); }
void vdu_palette_h(bool) { vdu_palette(); }
void vdu_default_colours_h(bool) { vdu_default_colours(); }
void vdu_mode_h(bool) { vdu_mode(); }
void vdu_23_h(bool) { vdu_23(); }
void vdu_graphics_window(bool) { graphics_window(); }
void vdu_plot(bool) { graphics_plot(); }
void vdu_default_windows(bool) {
  graphics_defaults();
  text_default_window();
}
void vdu_show_byte(bool vdu5) {
  const uint8_t c = vdu_params(1)[0];
  if (vdu5) graphics_char_shape(c);
  else text_char(c);
}
void vdu_text_window(bool) { text_set_window(); }
void vdu_origin(bool) { graphics_origin(); }
void vdu_tab(bool) { text_tab(); }

constexpr VduHandler VDU_HANDLERS[32] = {
    vdu_nothing,
    vdu_printer_byte,
    vdu_printer_on,
    vdu_printer_off,
    vdu_text_at_text_cursor,
    vdu_text_at_graphics_cursor,
    vdu_enable,
    vdu_bell,
    vdu_cursor<text_back, graphics_back>,
    vdu_cursor<text_forward, graphics_forward>,
    vdu_cursor<text_line_feed, graphics_line_feed>,
    vdu_cursor<text_up, graphics_up>,
    vdu_clear,
    vdu_cursor<text_return, graphics_return>,
    vdu_paged_on,
    vdu_paged_off,
    vdu_clg,
    vdu_colour_h,
    vdu_gcol,
    vdu_palette_h,
    vdu_default_colours_h,
    vdu_disable,
    vdu_mode_h,
    vdu_23_h,
    vdu_graphics_window,
    vdu_plot,
    vdu_default_windows,
    vdu_show_byte,
    vdu_text_window,
    vdu_origin,
    vdu_cursor<text_home, graphics_home>,
    vdu_tab,
};

void dispatch(uint8_t code) {
  DATA[ws::VDU_PENDING_CODE] = code;
  if (flags() & osf::VDU_DISABLED) {
    // A disabled screen still takes VDU 1 and VDU 6, and the printer
    // still sees the cursor codes.
    if (code == 1 || code == 6) VDU_HANDLERS[code](false);
    else if (code >= 8 && code <= 13) printer_echo(code);
    return;
  }
  VDU_HANDLERS[code](flags() & osf::VDU5);
}

void printable(uint8_t b) {
  printer_echo(b);
  if (flags() & osf::VDU_DISABLED) return;
  if (flags() & osf::VDU5) graphics_char(b);
  else if (b == 127) text_delete();
  else text_char(b);
}

}  // namespace

void vdu_write(uint8_t b) {
  uint8_t& pending = DATA[ws::VDU_PENDING_COUNT];
  if (pending != 0) {
    DATA[ws::VDU_PARAMS + 9 - pending] = b;
    if (--pending == 0) dispatch(DATA[ws::VDU_PENDING_CODE]);
    return;
  }
  if (b >= 32) {
    printable(b);
    return;
  }
  if (const uint8_t n = VDU_PARAM_COUNTS[b]) {
    DATA[ws::VDU_PENDING_CODE] = b;
    pending = n;
    return;
  }
  dispatch(b);
}

void vdu_write_text(const uint8_t* s, unsigned n) {
  for (unsigned i = 0; i < n; ++i) vdu_write(s[i]);
}

void vdu_reset_queue() { DATA[ws::VDU_PENDING_COUNT] = 0; }

}  // namespace kry
