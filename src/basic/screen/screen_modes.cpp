// MODE, the screen state of a mode, colours, palette, the controller's
// registers, the cursor shape and VDU 23's character shapes.
#include "basic/screen/screen_modes.h"

#include "basic/runtime/errors.h"
#include "basic/screen/pixel_ops.h"
#include "basic/screen/pixel_ops.h"
#include "basic/screen/screen_state.h"
#include "basic/screen/stream_text.h"
#include "basic/screen/text_cursor.h"
#include "pc/bios/video.h"
#include "pc/dos/dos_vectors.h"
#include "pc/memory.h"

namespace kry {
namespace {

// BASIC's mode numbers to the platform's; 17 is never entered.
constexpr uint8_t MODE_TABLE[19] = {0x06, 0x04, 0x04, 0x03, 0x05, 0x05, 0x01, 0x07, 0x0E, 0x0D,
                                    0x0D, 0x03, 0x0D, 0x0D, 0x01, 0x0F, 0x10, 0x11, 0x12};
// MODE_TABLE has 19 entries, so LAST_MODE must stay its highest index: vdu_mode indexes the table
// with no other bound.
constexpr uint8_t MODE_REFUSED = 17, LAST_MODE = 18, FIRST_ENHANCED = 8;

// Logical colours as the enhanced adapter's rgbRGB palette values; the low
// four bits are the colour as a text attribute. The last byte is the
// border of a whole palette load.
constexpr uint8_t COLOUR_MAP[17] = {0x00, 0x04, 0x02, 0x06, 0x01, 0x05, 0x03, 0x07, 0x38,
                                    0x3C, 0x3A, 0x3E, 0x39, 0x3D, 0x3B, 0x3F, 0x00};

uint8_t platform_mode() { return bios_video_state().mode; }
bool mono_80() {
  const VideoState s = bios_video_state();
  return s.mode == 0x07 && s.columns >= 80;
}

// ORing in 1 gives the 80-column class of each pair, and fewer columns step it down to the even
// one. Mode 0x04 at 40 columns gives 2 | 1 = 3, then 2; mode 0x12 at 80 gives 9.
uint8_t class_of(uint8_t mode, uint8_t columns) {
  uint8_t c = mode == 0x07 ? 1 : mode >= 9 ? uint8_t((mode - 9) | 1) : uint8_t((mode / 2) | 1);
  if (columns < 80) --c;
  return c;
}

// Whether the mode's frame buffer answers: its first byte inverted reads
// back changed.
bool frame_buffer_answers() {
  const VideoState s = bios_video_state();
  uint16_t segment = 0xB800;
  if (s.mode > 7) segment = 0xA000;
  else if (s.mode == 7 && s.columns >= 80) segment = 0xB000;
  const uint32_t at = seg_phys(segment, 0);
  const uint8_t was = rd8(at);
  wr8(at, uint8_t(~was));
  const bool changed = rd8(at) != was;
  // The byte is put back whatever the result, so the test leaves the picture unchanged.
  wr8(at, was);
  return changed;
}

// The pixel pattern of logical colour q in the class.
uint8_t pixel_pattern(uint8_t q) {
  switch (screen_class()) {
    // Multiplying by 0x55 repeats the two-bit pixel value across the byte's four pixels: q = 1
    // swaps to 2 and gives 0xAA.
    case 2: return uint8_t(four_colour_swap(q) * 0x55);
    case 3: return (q & 1) ? 0xFF : 0x00;
    default: return q;
  }
}

// Builds the PlotWord for a GCOL action: a pixel byte becomes (old OR high byte) EOR low byte.
// Action 2 is an AND: with p = 0xAA both masks are 0x55, so 0xCC goes to 0xDD and then 0x88, which
// is 0xCC AND 0xAA.
uint16_t plot_word(uint8_t action, uint8_t p) {
  uint8_t or_byte = 0, eor_byte = 0xFF;  // 4 and above: invert
  switch (action) {
    case 0: or_byte = 0xFF; eor_byte = uint8_t(~p); break;
    case 1: or_byte = p; eor_byte = 0; break;
    case 2: or_byte = uint8_t(~p); eor_byte = uint8_t(~p); break;
    case 3: or_byte = 0; eor_byte = p; break;
    default: break;
  }
  return uint16_t(or_byte << 8 | eor_byte);
}

// The colour of q (bits 0 to 3) as the class writes it into the attribute.
uint8_t text_colour(uint8_t q) {
  switch (screen_class()) {
    case 0:
    case 1: return COLOUR_MAP[q & 15] & 15;
    case 2: return four_colour_swap(q);
    default: return q & 15;
  }
}

// Needs SCREEN_CLASS already set, since set_gcol and the palette choice both depend on it. With
// palette false only the workspace colours are reset.
void default_colours(bool palette) {
  set_gcol(0, 7);
  set_gcol(0, 0x80);
  DATA[ws::TEXT_ATTR] = 7;
  if (!palette) return;
  const uint8_t c = screen_class();
  if (c >= 4) {
    bios_set_all_palette(COLOUR_MAP);
  } else if (c == 3) {
    bios_set_cga_colour(0, 7);
  } else if (c == 2) {
    bios_set_cga_colour(0, 0);
    bios_set_cga_colour(1, 1);
  }
}

}  // namespace

void set_gcol(uint8_t action, uint8_t q) {
  const uint8_t p = pixel_pattern(q);
  const bool background = q & 0x80;
  DATA[background ? ws::GCOL_BG_PATTERN : ws::GCOL_FG_PATTERN] = p;
  // The pattern and the PlotWord are stored together: fills compare pixels with the pattern, while
  // PLOT and CLG draw with the word.
  st16(background ? ws::GCOL_BG_PLOT : ws::GCOL_FG_PLOT, plot_word(action, p));
}

void graphics_defaults() {
  st16(ws::ORIGIN_X, 0);
  st16(ws::ORIGIN_Y, 0);
  const GraphicsWindow w = screen_window();
  set_gwin(w);
  // Logical (0, 0): the left edge of the bottom row.
  set_cur_point(DevicePoint{w.left, w.bottom});
  set_prev_point(DevicePoint{w.left, w.bottom});
}

void screen_init() {
  const VideoState s = bios_video_state();
  DATA[ws::DISPLAY_PAGE] = s.page;
  // The class comes before the calls below, which take colours, window sizes and raster limits
  // from it.
  DATA[ws::SCREEN_CLASS] = class_of(s.mode, s.columns);
  default_colours(s.mode != 0x06 && s.mode != 0x0F);
  set_cursor_shape();
  // Cleared before text_default_window, whose cursor placement would otherwise adjust a count left
  // from paged mode.
  DATA[ws::PAGE_COUNT] = 0;
  DATA[ws::OS_FLAGS] &= uint8_t(~osf::VDU5);
  text_default_window();
  graphics_defaults();
}

void vdu_mode() {
  const uint8_t was = platform_mode();
  uint8_t n = vdu_params(1)[0] & 0x7F;
  if (n == MODE_REFUSED || n > LAST_MODE) raise_error(err::BAD_MODE);
  // Moves 0 to 7 up to 8 to 15, so MODE 1 becomes 9 and enters 0x0D; 8 to 15 are unchanged.
  if (n < 16 && (DATA[ws::OS_FLAGS] & osf::EGA)) n |= 8;
  if (n >= FIRST_ENHANCED && !bios_enhanced_adapter_present()) raise_error(err::BAD_MODE);
  const uint8_t want = MODE_TABLE[n];
  bios_video_set_mode(want);
  if (platform_mode() != want || !frame_buffer_answers()) {
    // The old mode is set again and its state rebuilt before the error is raised, so the workspace
    // matches the screen that reports it.
    bios_video_set_mode(was);
    screen_init();
    raise_error(err::BAD_MODE);
  }
  screen_init();
}

void vdu_colour() {
  const uint8_t q = vdu_params(1)[0];
  const uint8_t colour = text_colour(q);
  uint8_t& attr = DATA[ws::TEXT_ATTR];
  if (q & 0x80) {
    // Keeps the foreground and the flash bit. In a text class, q = 0x81 maps to colour 4 and turns
    // attribute 0x07 into 0x47.
    attr = uint8_t((attr & 0x8F) | (colour & 7) << 4);
  } else {
    attr = uint8_t((attr & 0x70) | colour | ((q & 0x10) ? 0x80 : 0));
  }
}

void vdu_palette() {
  const uint8_t* p = vdu_params(5);
  const uint8_t l = p[0], value = p[1];
  const uint8_t c = screen_class();
  if (l == 255) {
    if (bios_enhanced_adapter_present()) bios_set_border(value);
    else bios_set_cga_colour(0, value);
    return;
  }
  if (l < 128) {
    const uint8_t colour = c >= 4 ? COLOUR_MAP[value & 15] : uint8_t(COLOUR_MAP[value & 15] & 15);
    if (c < 2) return;
    if (c == 3) {
      if (l & 1) bios_set_cga_colour(0, colour);
    } else if (c == 2) {
      if ((l & 3) == 0) bios_set_cga_colour(0, colour);
      else bios_set_cga_colour(1, (value & 4) ? 1 : 0);
    } else {
      bios_set_palette_register(l, colour);
    }
    return;
  }
  // From here l is 128 to 254 and names a palette register through the colour it stands for, and
  // value is passed on unmapped.
  uint8_t reg;
  if (c < 2) {
    reg = COLOUR_MAP[l & 15] & 15;
  } else if (c == 2) {
    reg = four_colour_swap(l);
  } else {
    reg = uint8_t(l - 128);
  }
  if (value != 255) {
    bios_set_palette_register(reg, value);
    return;
  }
  // Points the register at the DAC entry of its own number, so that the red, green and blue loaded
  // next show in this colour.
  bios_set_palette_register(reg, reg);
  bios_set_dac_register(reg, p[2], p[3], p[4]);
}

void vdu_default_colours() { default_colours(true); }

void vdu_23() {
  const uint8_t* p = vdu_params(9);
  const uint8_t n = p[0];
  if (n == 0) {
    const uint16_t index = mono_80() ? crtc::MONO_INDEX : crtc::COLOUR_INDEX;
    bios_crtc_write(index, p[1]);
    // The data port follows the index port, so the register must be selected first.
    bios_crtc_write(uint16_t(index + 1), p[2]);
  } else if (n == 1) {
    if (p[1] & 1) set_cursor_shape();
    else bios_set_cursor_shape(0x2F, 7);
  } else if (n >= 128) {
    // Each shape takes eight bytes from character 128 on: n = 130 fills offsets 16 to 23.
    for (unsigned i = 0; i < 8; ++i) DATA[ws::USER_CHARS + (n - 128u) * 8 + i] = p[1 + i];
    dos_set_vector(0x1F, uint32_t(DATA_SEG) << 16 | ws::USER_CHARS);
  }
}

void set_cursor_shape() {
  if (platform_mode() == 0x0F) return;
  uint8_t start = 6, end = 7;
  if (mono_80()) start = 11, end = 12;
  if (DATA[ws::OS_FLAGS] & osf::OVERWRITE) start = 0;
  bios_set_cursor_shape(start, end);
}

}  // namespace kry
