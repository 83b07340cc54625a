// The video service's work on the pixel raster of the graphics modes: single
// pixels, character cells drawn and read back through the glyphs, and the
// planar modes' rows of cells moved and blanked. The interleaved buffer is
// the flat memory at 0xB800; the planes are the adapter's own (vga_planes.h),
// changed here directly, leaving the registers and latches as they are.
// Used by the video service alone.
#pragma once
#include <cstdint>

#include "pc/bios/frame_buffers.h"
#include "pc/bios/video_modes.h"

namespace kry {

// Scan lines of a character cell: 8 in 200-line modes, 14 in 350-line
// modes, 16 in 480-line modes.
constexpr unsigned raster_cell_height(const VideoModeInfo& m) { return m.height / m.rows; }

// Where scan line y of a page starts in the planes (a line is width / 8
// bytes), and the bytes of a cell's column in the interleaved buffer.
constexpr uint32_t planar_line_start(const VideoModeInfo& m, uint8_t page, unsigned y) {
  return (uint32_t(page % m.pages) * m.page_bytes + y * (m.width / 8u)) & 0xFFFF;
}
constexpr unsigned interleaved_column_bytes(const VideoModeInfo& m) { return m.width == 320 ? 2 : 1; }

// A pixel of a page; colour bit 7 exclusive-ors the colour onto it. Pixels
// beyond the raster are not there: writes change nothing, reads give 0.
void raster_write_pixel(const VideoModeInfo& m, uint8_t page, unsigned x, unsigned y, uint8_t colour);
uint8_t raster_read_pixel(const VideoModeInfo& m, uint8_t page, unsigned x, unsigned y);

// The glyph of code in the cell at row, column of a page, in the colour of
// attr's low bits, the rest of the cell colour 0; with attr bit 7 the
// glyph's pixels are exclusive-ored onto the cell and the rest is left.
void raster_draw_glyph(const VideoModeInfo& m, uint8_t page, unsigned row, unsigned column, uint8_t code,
                       uint8_t attr);
// The code whose glyph the cell's ink (its non-zero pixels) matches, the
// lowest such; 0 when none does.
uint8_t raster_read_glyph(const VideoModeInfo& m, uint8_t page, unsigned row, unsigned column);

// A row of cells of the planar modes, columns left to left + width - 1: its
// scan lines moved from row from to row to, or filled with a colour.
void planar_move_row(const VideoModeInfo& m, uint8_t page, unsigned to, unsigned from, unsigned left,
                     unsigned width);
void planar_blank_row(const VideoModeInfo& m, uint8_t page, unsigned row, unsigned left, unsigned width,
                      uint8_t colour);

// Power-on: the 8-row shapes put in the ROM (video.h gives where) and the
// user-font vector pointed at codes 128 to 255 there.
void raster_rom_font_reset();

}  // namespace kry
