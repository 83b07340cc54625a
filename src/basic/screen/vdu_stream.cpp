// The VDU stream: parameter collection, the disabled screen, printer echo,
// and the dispatch of control codes to the screen's handlers.
#include "basic/screen/vdu_stream.h"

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

// A handler that does the same in VDU 5 mode.
template <void (*F)()>
void same_in_vdu5(bool) {
  F();
}

void printer_byte() { printer_echo(vdu_params(1)[0]); }
void printer_on() { flags() |= osf::PRINTER_ECHO; }
void printer_off() { flags() &= uint8_t(~osf::PRINTER_ECHO); }
void text_at_text_cursor() { flags() &= uint8_t(~osf::VDU5); }
void text_at_graphics_cursor() {
  if (graphics_screen()) flags() |= osf::VDU5;
}
void screen_enabled() { flags() &= uint8_t(~osf::VDU_DISABLED); }
void screen_disabled() { flags() |= osf::VDU_DISABLED; }
void bell() {
  bios_teletype_bell();
  stream_bell();
}
void default_windows() {
  graphics_defaults();
  text_default_window();
}
void nothing() {}

// The cursor codes 8 to 13 echo to the printer first; VDU 12 clears the
// text window in VDU 5 mode too.
template <void (*Text)(), void (*Graphics)()>
void vdu_cursor(bool vdu5) {
  printer_echo(DATA[ws::VDU_PENDING_CODE]);
  if (vdu5) Graphics();
  else Text();
}

void vdu_show_byte(bool vdu5) {
  const uint8_t c = vdu_params(1)[0];
  if (vdu5) graphics_char_shape(c);
  else text_char(c);
}

constexpr VduHandler VDU_HANDLERS[32] = {
    same_in_vdu5<nothing>,
    same_in_vdu5<printer_byte>,
    same_in_vdu5<printer_on>,
    same_in_vdu5<printer_off>,
    same_in_vdu5<text_at_text_cursor>,
    same_in_vdu5<text_at_graphics_cursor>,
    same_in_vdu5<screen_enabled>,
    same_in_vdu5<bell>,
    vdu_cursor<text_back, graphics_back>,
    vdu_cursor<text_forward, graphics_forward>,
    vdu_cursor<text_line_feed, graphics_line_feed>,
    vdu_cursor<text_up, graphics_up>,
    vdu_cursor<text_clear, text_clear>,
    vdu_cursor<text_return, graphics_return>,
    same_in_vdu5<paged_on>,
    same_in_vdu5<paged_off>,
    same_in_vdu5<graphics_clear>,
    same_in_vdu5<vdu_colour>,
    same_in_vdu5<graphics_gcol>,
    same_in_vdu5<vdu_palette>,
    same_in_vdu5<vdu_default_colours>,
    same_in_vdu5<screen_disabled>,
    same_in_vdu5<vdu_mode>,
    same_in_vdu5<vdu_23>,
    same_in_vdu5<graphics_window>,
    same_in_vdu5<graphics_plot>,
    same_in_vdu5<default_windows>,
    vdu_show_byte,
    same_in_vdu5<text_set_window>,
    same_in_vdu5<graphics_origin>,
    vdu_cursor<text_home, graphics_home>,
    same_in_vdu5<text_tab>,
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
