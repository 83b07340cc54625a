// Builds the backend's picture of the screen from the adapter's registers and
// memory: text cells in place, colour-adapter graphics decoded a pixel a
// byte, the planes decoded eight pixels a word.
#include "pc/display/screen_view.h"

#include <bit>
#include <cstring>

#include "pc/bios/vga_planes.h"
#include "pc/bios/video.h"
#include "pc/memory.h"

namespace kry {
namespace {

host::ScreenView g_view;
uint8_t g_pixels[640 * 480];

// A 6-bit colour register value as the host's 8 bits.
constexpr uint8_t eight_bits(uint8_t v) { return uint8_t((v & 63) * 255 / 63); }

host::Rgb shown(const VideoAdapter& a, uint8_t palette_value) {
  const DacColour& c = a.dac[palette_value & 63];
  return host::Rgb{eight_bits(c.r), eight_bits(c.g), eight_bits(c.b)};
}

// The colour adapter's graphics modes: even scan lines at 0, odd at 0x2000,
// 80 bytes a line, two bits a pixel (one in the 640-wide mode), leftmost
// pixel in the high bits.
void decode_interleaved(const VideoModeInfo& m) {
  const uint32_t base = seg_phys(m.segment, 0);
  const unsigned bits = m.width == 640 ? 1 : 2, per_byte = 8 / bits, mask = (1u << bits) - 1;
  for (unsigned y = 0; y < m.height; ++y) {
    const uint32_t line = base + (y & 1) * 0x2000u + (y >> 1) * 80u;
    uint8_t* out = g_pixels + y * m.width;
    for (unsigned x = 0; x < m.width; ++x) {
      const uint8_t b = rd8(line + x / per_byte);
      out[x] = uint8_t((b >> (8 - bits * (x % per_byte + 1))) & mask);
    }
  }
}

static_assert(std::endian::native == std::endian::little, "the decode stores eight pixels as one word");

// A plane byte's eight bits as eight bytes of 0 or 1, leftmost pixel
// (bit 7) first in memory.
struct Spread8 {
  uint64_t v[256];
};
constexpr Spread8 make_spread8() {
  Spread8 t{};
  for (unsigned b = 0; b < 256; ++b)
    for (unsigned i = 0; i < 8; ++i)
      if (b & (0x80u >> i)) t.v[b] |= uint64_t(1) << (8 * i);
  return t;
}
constexpr Spread8 SPREAD8 = make_spread8();

// The enhanced adapter's 16-colour modes: the planes of the page on show,
// a scan line every width / 8 bytes; a pixel's colour is its four plane
// bits, of the planes the colour plane enable register lets through.
void decode_planar(const VideoModeInfo& m, uint8_t page, uint8_t plane_enable) {
  const uint32_t line = m.width / 8u, base = uint32_t(page % m.pages) * m.page_bytes;
  const uint64_t enable = (plane_enable & 15) * 0x0101010101010101ull;
  uint8_t* out = g_pixels;
  for (uint32_t i = 0, n = line * m.height; i < n; ++i, out += 8) {
    const uint32_t w = g_vga.words[(base + i) & 0xFFFF];
    const uint64_t px = SPREAD8.v[w & 0xFF] | SPREAD8.v[(w >> 8) & 0xFF] << 1 | SPREAD8.v[(w >> 16) & 0xFF] << 2 |
                        SPREAD8.v[w >> 24] << 3;
    const uint64_t shown = px & enable;
    std::memcpy(out, &shown, 8);
  }
}

// The adapter's cursor emulation: a shape given in the eight lines of a
// colour-adapter cell keeps its place in a taller cell, lines in the top
// half counted from the top and lines in the bottom half from the bottom
// (so 6 to 7 stays an underline, 0 to 7 a block).
uint8_t emulated_line(uint8_t line, uint8_t height) {
  if (height <= 8) return line;
  return line < 4 ? uint8_t(line * height / 8) : uint8_t(height - 8 + line);
}

}  // namespace

const host::ScreenView& screen_view() {
  const VideoAdapter& a = video_adapter();
  const VideoModeInfo& m = *a.mode;
  host::ScreenView& v = g_view;
  v.mode = m.mode;
  v.columns = m.columns;
  v.rows = m.rows;
  v.graphics = m.memory != VideoMemory::Text;
  v.cell_height = uint8_t(v.graphics ? m.height / m.rows : 16);
  v.monochrome = m.mode == 0x07;
  v.blink = (a.attr_mode & attr_reg::MODE_BLINK) != 0;
  v.cells = nullptr;
  v.pixels = nullptr;
  v.width = m.width;
  v.height = m.height;
  if (!v.graphics) {
    v.cells = MEM + video_cell_address(a.active_page, 0, 0);
  } else if (m.memory == VideoMemory::Interleaved) {
    decode_interleaved(m);
    v.pixels = g_pixels;
  } else {
    decode_planar(m, a.active_page, a.plane_enable);
    v.pixels = g_pixels;
  }
  for (unsigned i = 0; i < 16; ++i) v.colours[i] = shown(a, a.palette[i]);
  v.border = shown(a, a.border);
  const CursorPos c = a.cursor[a.active_page & 7];
  v.cursor_row = c.row;
  v.cursor_column = c.column;
  const uint8_t start = a.crtc[crtc::CURSOR_START];
  v.cursor_visible = !v.graphics && !(start & crtc::CURSOR_HIDDEN) && c.row < m.rows && c.column < m.columns;
  v.cursor_start = uint8_t(start & 0x1F);
  v.cursor_end = uint8_t(a.crtc[crtc::CURSOR_END] & 0x1F);
  if (v.cursor_start < 8 && v.cursor_end < 8) {
    v.cursor_start = emulated_line(v.cursor_start, v.cell_height);
    v.cursor_end = emulated_line(v.cursor_end, v.cell_height);
  }
  v.bells = a.bells;
  return v;
}

}  // namespace kry
