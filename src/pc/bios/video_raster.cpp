// Pixels of every graphics mode, and the planar modes' rows of cells, for
// the video service.
#include "pc/bios/video_raster.h"

#include <cstring>

#include "pc/bios/vga_planes.h"
#include "pc/memory.h"

namespace kry {
namespace {

// Bits a pixel of the interleaved buffer: two in the four-colour modes.
unsigned pixel_bits(const VideoModeInfo& m) { return m.width == 320 ? 2 : 1; }

}  // namespace

void raster_write_pixel(const VideoModeInfo& m, uint8_t page, unsigned x, unsigned y, uint8_t colour) {
  if (x >= m.width || y >= m.height) return;
  const bool exclusive = colour & 0x80;
  if (m.memory == VideoMemory::Planar) {
    const uint32_t at = (planar_line_start(m, page, y) + x / 8) & 0xFFFF;
    // The pixel's bit is repeated in all four bytes of the word, one byte a plane, so a single
    // word operation changes every plane. For x = 10 that is 0x20202020 in the second word of the
    // line.
    const uint32_t bit = (0x80u >> (x & 7)) * 0x01010101u, ink = vga_colour_word(colour) & bit;
    uint32_t& w = g_vga.words[at];
    // A plain write clears the pixel in all planes first, or bits of the old colour would mix with
    // the new.
    w = exclusive ? w ^ ink : (w & ~bit) | ink;
    return;
  }
  const unsigned bits = pixel_bits(m), per_byte = 8 / bits;
  const uint32_t at = interleaved_row(y) + x / per_byte;
  // The leftmost pixel lies in the high bits: in a four-colour mode x = 5 is the second pixel of
  // byte 1, giving shift 4 and mask 0x30. The mask also keeps colour bit 7, the exclusive flag,
  // out of the ink.
  const unsigned shift = 8 - bits * (x % per_byte + 1);
  const uint8_t mask = uint8_t(((1u << bits) - 1) << shift), ink = uint8_t((colour << shift) & mask);
  const uint8_t b = rd8(at);
  wr8(at, exclusive ? uint8_t(b ^ ink) : uint8_t((b & ~mask) | ink));
}

uint8_t raster_read_pixel(const VideoModeInfo& m, uint8_t page, unsigned x, unsigned y) {
  if (x >= m.width || y >= m.height) return 0;
  if (m.memory == VideoMemory::Planar) {
    const uint32_t w = g_vga.words[(planar_line_start(m, page, y) + x / 8) & 0xFFFF] >> (7 - (x & 7));
    // The shift above left the pixel's plane bits at 0, 8, 16 and 24; they are gathered into bits
    // 0 to 3.
    return uint8_t((w & 1) | (w >> 7 & 2) | (w >> 14 & 4) | (w >> 21 & 8));
  }
  const unsigned bits = pixel_bits(m), per_byte = 8 / bits;
  return uint8_t((rd8(interleaved_row(y) + x / per_byte) >> (8 - bits * (x % per_byte + 1))) & ((1u << bits) - 1));
}

void planar_move_row(const VideoModeInfo& m, uint8_t page, unsigned to, unsigned from, unsigned left,
                     unsigned width) {
  const unsigned h = raster_cell_height(m);
  for (unsigned k = 0; k < h; ++k) {
    const uint32_t dst = planar_line_start(m, page, to * h + k) + left;
    const uint32_t src = planar_line_start(m, page, from * h + k) + left;
    // A scan line that would run past the end of the planes is skipped, not wrapped.
    if (dst + width > vga::PLANE_BYTES || src + width > vga::PLANE_BYTES) continue;
    std::memmove(g_vga.words + dst, g_vga.words + src, width * sizeof(uint32_t));
  }
}

void planar_blank_row(const VideoModeInfo& m, uint8_t page, unsigned row, unsigned left, unsigned width,
                      uint8_t colour) {
  const unsigned h = raster_cell_height(m);
  const uint32_t fill = vga_colour_word(colour);
  for (unsigned k = 0; k < h; ++k) {
    const uint32_t at = planar_line_start(m, page, row * h + k) + left;
    if (at + width > vga::PLANE_BYTES) continue;
    for (unsigned i = 0; i < width; ++i) g_vga.words[at + i] = fill;
  }
}

}  // namespace kry
