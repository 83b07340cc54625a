// The drawing helpers over the interleaved buffer and the planes: runs of
// bytes changed with an OR and an EOR, planar passes set through the ports.
#include "pc/bios/frame_buffers.h"

#include "pc/bios/ports.h"

namespace kry {
namespace {

// Changes pixels in the interleaved buffer directly in memory, and in the planes through adapter
// registers and touches of the window. A planar change sets function and map mask, runs over the
// bytes, then puts back replace with all four planes. Those registers are shared state, so a run
// started without its pass would draw with whatever was set last.
void set_register(uint16_t index_port, uint8_t index, uint8_t value) {
  port_out(index_port, index);
  port_out(uint16_t(index_port + 1), value);
}

// One pass over a run of planar bytes.
void planar_run(uint16_t offset, unsigned bytes, uint8_t first_bits, uint8_t last_bits) {
  // The masks are ANDed into a single touch, 0x3F and 0xF0 giving 0x30. Two touches in an XOR pass
  // would flip the shared pixels back.
  if (bytes == 1) return planar_touch(offset, uint8_t(first_bits & last_bits));
  planar_touch(offset, first_bits);
  for (unsigned i = 1; i + 1 < bytes; ++i) planar_touch(uint16_t(offset + i), 0xFF);
  planar_touch(uint16_t(offset + bytes - 1), last_bits);
}

}  // namespace

void interleaved_span(uint32_t at, unsigned bytes, uint8_t first_mask, uint8_t last_mask, uint8_t or_byte,
                      uint8_t eor_byte) {
  if (bytes == 1) return interleaved_apply(at, uint8_t(first_mask & last_mask), or_byte, eor_byte);
  interleaved_apply(at, first_mask, or_byte, eor_byte);
  // Two bytes leave an empty middle, so neither loop does anything. A zero count would wrap here,
  // hence the demand for at least one byte.
  if (inside_memory(at + 1, bytes - 2)) {
    uint8_t* p = MEM + at + 1;
    for (unsigned i = 0; i + 2 < bytes; ++i) p[i] = uint8_t((p[i] | or_byte) ^ eor_byte);
  } else {
    for (unsigned i = 1; i + 1 < bytes; ++i) interleaved_apply(at + i, 0xFF, or_byte, eor_byte);
  }
  interleaved_apply(at + bytes - 1, last_mask, or_byte, eor_byte);
}

void planar_pass(uint8_t function, uint8_t planes) {
  set_register(vga::GC_INDEX, vga::GC_ROTATE, function);
  set_register(vga::SEQ_INDEX, vga::SEQ_MAP_MASK, planes);
}

void planar_passes_done() { planar_pass(vga::FN_REPLACE, 0x0F); }

void planar_apply(uint16_t offset, uint8_t bits, uint8_t or_colour, uint8_t eor_colour) {
  planar_span(offset, 1, bits, 0xFF, or_colour, eor_colour);
}

void planar_span(uint16_t offset, unsigned bytes, uint8_t first_bits, uint8_t last_bits, uint8_t or_colour,
                 uint8_t eor_colour) {
  // OR must come before XOR: colour 5 with both operands 15 becomes 15, then 0; the other order
  // would give 10, then 15.
  if (or_colour & 15) {
    planar_pass(vga::FN_OR, or_colour & 15);
    planar_run(offset, bytes, first_bits, last_bits);
  }
  if (eor_colour & 15) {
    planar_pass(vga::FN_XOR, eor_colour & 15);
    planar_run(offset, bytes, first_bits, last_bits);
  }
  planar_passes_done();
}

uint8_t planar_read_pixel(uint16_t offset, uint8_t bit) {
  uint8_t colour = 0;
  for (uint8_t p = 0; p < 4; ++p) {
    set_register(vga::GC_INDEX, vga::GC_READ_MAP, p);
    // Plane p supplies bit p, so a pixel set in planes 0 and 2 only reads as 5.
    if (vga_read(offset) & bit) colour = uint8_t(colour | 1u << p);
  }
  set_register(vga::GC_INDEX, vga::GC_READ_MAP, 0);
  return colour;
}

uint8_t planar_compare(uint16_t offset, uint8_t colour) {
  set_register(vga::GC_INDEX, vga::GC_MODE, vga::MODE_READ_COMPARE);
  set_register(vga::GC_INDEX, vga::GC_COLOUR_COMPARE, colour);
  const uint8_t same = vga_read(offset);
  // Writing 0 replaces the whole mode register, so a write mode chosen before the call is not
  // kept.
  set_register(vga::GC_INDEX, vga::GC_MODE, 0);
  set_register(vga::GC_INDEX, vga::GC_COLOUR_COMPARE, 0);
  return same;
}

}  // namespace kry
