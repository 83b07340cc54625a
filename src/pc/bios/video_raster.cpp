// Pixels of every graphics mode, and the planar modes' rows of cells, for
// the video service.
#include "pc/bios/video_raster.h"

#include <cstring>

#include "pc/bios/vga_planes.h"
#include "pc/memory.h"

namespace kry {
namespace {

constexpr uint32_t ODD_LINES = 0x2000, INTERLEAVED_LINE = 80;

bool two_bit(const VideoModeInfo& m) { return m.width == 320; }

// The first word of a page's planes, and one scan line's bytes.
uint32_t planar_page(const VideoModeInfo& m, uint8_t page) {
  return uint32_t(page % m.pages) * m.page_bytes;
}
unsigned planar_line(const VideoModeInfo& m) { return m.width / 8u; }

}  // namespace

void raster_write_pixel(const VideoModeInfo& m, uint8_t page, unsigned x, unsigned y, uint8_t colour) {
  if (x >= m.width || y >= m.height) return;
  const bool exclusive = colour & 0x80;
  if (m.memory == VideoMemory::Planar) {
    const uint32_t at = (planar_page(m, page) + y * planar_line(m) + x / 8) & 0xFFFF;
    const uint32_t bit = (0x80u >> (x & 7)) * 0x01010101u, ink = vga_colour_word(colour) & bit;
    uint32_t& w = g_vga.words[at];
    w = exclusive ? w ^ ink : (w & ~bit) | ink;
    return;
  }
  const uint32_t line = seg_phys(m.segment, 0) + (y & 1) * ODD_LINES + (y >> 1) * INTERLEAVED_LINE;
  const unsigned bits = two_bit(m) ? 2 : 1, per_byte = 8 / bits;
  const uint32_t at = line + x / per_byte;
  const unsigned shift = 8 - bits * (x % per_byte + 1);
  const uint8_t mask = uint8_t(((1u << bits) - 1) << shift), ink = uint8_t((colour << shift) & mask);
  const uint8_t b = rd8(at);
  wr8(at, exclusive ? uint8_t(b ^ ink) : uint8_t((b & ~mask) | ink));
}

uint8_t raster_read_pixel(const VideoModeInfo& m, uint8_t page, unsigned x, unsigned y) {
  if (x >= m.width || y >= m.height) return 0;
  if (m.memory == VideoMemory::Planar) {
    const uint32_t w = g_vga.words[(planar_page(m, page) + y * planar_line(m) + x / 8) & 0xFFFF] >> (7 - (x & 7));
    return uint8_t((w & 1) | (w >> 7 & 2) | (w >> 14 & 4) | (w >> 21 & 8));
  }
  const uint32_t line = seg_phys(m.segment, 0) + (y & 1) * ODD_LINES + (y >> 1) * INTERLEAVED_LINE;
  const unsigned bits = two_bit(m) ? 2 : 1, per_byte = 8 / bits;
  return uint8_t((rd8(line + x / per_byte) >> (8 - bits * (x % per_byte + 1))) & ((1u << bits) - 1));
}

void planar_move_row(const VideoModeInfo& m, uint8_t page, unsigned to, unsigned from, unsigned left,
                     unsigned width) {
  const unsigned h = raster_cell_height(m), line = planar_line(m);
  const uint32_t base = planar_page(m, page) + left;
  for (unsigned k = 0; k < h; ++k) {
    const uint32_t dst = (base + (to * h + k) * line) & 0xFFFF, src = (base + (from * h + k) * line) & 0xFFFF;
    if (dst + width > vga::PLANE_BYTES || src + width > vga::PLANE_BYTES) continue;
    std::memmove(g_vga.words + dst, g_vga.words + src, width * sizeof(uint32_t));
  }
}

void planar_blank_row(const VideoModeInfo& m, uint8_t page, unsigned row, unsigned left, unsigned width,
                      uint8_t colour) {
  const unsigned h = raster_cell_height(m), line = planar_line(m);
  const uint32_t base = planar_page(m, page) + left, fill = vga_colour_word(colour);
  for (unsigned k = 0; k < h; ++k) {
    const uint32_t at = (base + (row * h + k) * line) & 0xFFFF;
    if (at + width > vga::PLANE_BYTES) continue;
    for (unsigned i = 0; i < width; ++i) g_vga.words[at + i] = fill;
  }
}

}  // namespace kry
