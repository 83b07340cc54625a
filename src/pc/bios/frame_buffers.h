// Drawing straight into the graphics modes' frame buffers, for the
// interpreter's graphics (points, lines, spans, fills, characters at the
// graphics cursor). Touches the flat memory's interleaved buffer and, through
// the adapter's ports and the 0xA000 window (vga_planes.h), the planes.
//
// Pixel formats, by screen class:
// - class 2 (modes 4 and 5, 320 x 200, 4 colours) and class 3 (mode 6,
//   640 x 200, 2 colours): the interleaved buffer in flat memory at 0xB8000;
//   row y starts at (y / 2) * 80, plus 0x2000 for odd y. A byte holds four
//   2-bit pixels (bits 7-6 leftmost) or eight 1-bit pixels (bit 7 leftmost).
//   Read and written with rd8/wr8 (interleaved_row gives a row's address).
// - classes 4 and above (modes 0x0D to 0x12, 16 colours): four bit planes
//   behind the 0xA000 window; row y starts at offset y * 40 (320 wide) or
//   y * 80, plus the page's start; bit 7 of a byte is the leftmost of its
//   eight pixels, and a pixel's colour is its bit in planes 0 (bit 0) to 3.
//
// Changing pixels: a pixel of value v becomes (v OR or) XOR eor.
// - Interleaved: or and eor are pattern bytes (the colour repeated into each
//   pixel position of the byte); interleaved_apply changes the pixels a mask
//   selects in one byte, interleaved_span a run of bytes with a mask at each
//   end and whole bytes between.
// - Planar: two passes, each with the graphics controller's function and the
//   sequencer's map mask: the OR function (0x10) with the map mask = the OR
//   colour, then the XOR function (0x18) with the map mask = the EOR
//   colour; in each, a latch read of the byte and a write of the pixels' bit
//   mask as the data (the bit-mask register stays 0xFF). planar_apply does
//   one byte, planar_span a run; a pass whose colour is 0 is left out.
//   Afterwards function 0 and map mask 0x0F are back. Code that runs its own
//   passes uses planar_pass, planar_touch per byte and planar_passes_done.
//
// Reading: interleaved pixels are bits of rd8; planar_read_pixel gives a
// planar pixel's colour (through the read map select, one plane at a time),
// and planar_compare eight pixels at once: a bit set for each pixel of the
// byte whose colour equals the given one (read mode 1 with the colour
// compare register; both are set back to 0 after), as the fills need.
#pragma once
#include <cstdint>

#include "pc/bios/vga_planes.h"
#include "pc/memory.h"

namespace kry {

constexpr uint32_t INTERLEAVED_BASE = 0xB8000;

// The physical address of row y of the interleaved buffer.
constexpr uint32_t interleaved_row(unsigned y) { return INTERLEAVED_BASE + (y & 1) * 0x2000u + (y >> 1) * 80u; }

inline void interleaved_apply(uint32_t at, uint8_t mask, uint8_t or_byte, uint8_t eor_byte) {
  wr8(at, uint8_t((rd8(at) | (or_byte & mask)) ^ (eor_byte & mask)));
}

// bytes >= 1 bytes from at; first_mask selects the pixels of the first
// byte, last_mask those of the last (both apply when there is one byte).
void interleaved_span(uint32_t at, unsigned bytes, uint8_t first_mask, uint8_t last_mask, uint8_t or_byte,
                      uint8_t eor_byte);

// One pass of a planar change: the function (vga::FN_OR or vga::FN_XOR) and
// the planes it touches.
void planar_pass(uint8_t function, uint8_t planes);
inline void planar_touch(uint16_t offset, uint8_t bits) {
  (void)vga_read(offset);
  vga_write(offset, bits);
}
// Function 0 and map mask 0x0F again.
void planar_passes_done();

void planar_apply(uint16_t offset, uint8_t bits, uint8_t or_colour, uint8_t eor_colour);
// bytes >= 1 bytes from offset, masks as for interleaved_span.
void planar_span(uint16_t offset, unsigned bytes, uint8_t first_bits, uint8_t last_bits, uint8_t or_colour,
                 uint8_t eor_colour);

// The colour of the pixel that bit (a single bit) selects in the byte at
// offset.
uint8_t planar_read_pixel(uint16_t offset, uint8_t bit);
// The pixels of the byte at offset whose colour is colour.
uint8_t planar_compare(uint16_t offset, uint8_t colour);

}  // namespace kry
