// The enhanced adapter's planar frame buffer: four 64 KB bit planes owned by
// the PC (the 0xA000 window of the flat memory array is not them), the
// sequencer's and the graphics controller's registers that steer reads and
// writes through the 0xA000 window, and the four latches. Touches nothing
// outside its own state.
//
// The planes are kept interleaved: one 32-bit word per offset, plane p in
// bits 8p to 8p + 7, so that a latch load, a write through the map mask and
// a decode of eight pixels are each one word. Reads and writes of the
// window (vga_read, vga_write) are inline for the write mode 0 case that
// drawing uses; the other write modes take a call.
#pragma once
#include <cstdint>

namespace kry {

namespace vga {
constexpr uint16_t SEQ_INDEX = 0x3C4, SEQ_DATA = 0x3C5;
constexpr uint16_t GC_INDEX = 0x3CE, GC_DATA = 0x3CF;

// Sequencer registers.
constexpr uint8_t SEQ_RESET = 0, SEQ_CLOCKING = 1, SEQ_MAP_MASK = 2, SEQ_CHAR_MAP = 3, SEQ_MEMORY_MODE = 4;
constexpr uint8_t SEQ_REGISTERS = 5;

// Graphics controller registers.
constexpr uint8_t GC_SET_RESET = 0, GC_ENABLE_SET_RESET = 1, GC_COLOUR_COMPARE = 2, GC_ROTATE = 3,
                  GC_READ_MAP = 4, GC_MODE = 5, GC_MISC = 6, GC_DONT_CARE = 7, GC_BIT_MASK = 8;
constexpr uint8_t GC_REGISTERS = 9;

// The data rotate/function register: bits 3-4 the function, bits 0-2 the
// rotate count.
constexpr uint8_t FN_REPLACE = 0x00, FN_AND = 0x08, FN_OR = 0x10, FN_XOR = 0x18;
// The mode register: bits 0-1 the write mode, bit 3 read mode 1.
constexpr uint8_t MODE_READ_COMPARE = 0x08;

constexpr uint32_t PLANE_BYTES = 0x10000;
}  // namespace vga

struct VgaPlanes {
  alignas(64) uint32_t words[vga::PLANE_BYTES];  // plane p's byte in bits 8p..8p+7
  uint32_t latch;
  uint8_t seq_index, gc_index;
  uint8_t seq[vga::SEQ_REGISTERS];
  uint8_t gc[vga::GC_REGISTERS];
  // Derived from the registers whenever one changes, for the fast paths.
  uint32_t map_mask_word;    // 0xFF in the bytes of the planes the map mask enables
  uint32_t set_reset_word;   // the set/reset bits as whole bytes
  uint32_t enable_sr_word;   // the enable set/reset bits as whole bytes
  uint32_t bit_mask_word;    // the bit mask in all four bytes
  uint8_t write_mode, function, rotate;
  bool plain_write;          // write mode 0, no rotation, nothing from set/reset
  bool compare_read;         // read mode 1
};

inline VgaPlanes g_vga;

namespace vga_detail {
// Each bit of a 4-bit value as a whole byte of a word.
constexpr uint32_t spread4(unsigned v) {
  return (v & 1 ? 0xFFu : 0) | (v & 2 ? 0xFF00u : 0) | (v & 4 ? 0xFF0000u : 0) | (v & 8 ? 0xFF000000u : 0);
}
inline constexpr uint32_t SPREAD4[16] = {
    spread4(0), spread4(1), spread4(2),  spread4(3),  spread4(4),  spread4(5),  spread4(6),  spread4(7),
    spread4(8), spread4(9), spread4(10), spread4(11), spread4(12), spread4(13), spread4(14), spread4(15)};

inline uint32_t apply_function(uint32_t data, uint32_t latch, uint8_t function) {
  switch (function) {
    case vga::FN_AND: return data & latch;
    case vga::FN_OR: return data | latch;
    case vga::FN_XOR: return data ^ latch;
    default: return data;
  }
}

uint8_t compare_read(uint32_t word);
void other_write(uint16_t offset, uint8_t value);
}  // namespace vga_detail

// Each bit of a 4-bit colour as a whole byte of a plane word.
inline uint32_t vga_colour_word(uint8_t colour) { return vga_detail::SPREAD4[colour & 15]; }

// A read of the window at offset: loads the four latches, and gives the
// byte of the plane the read map select names (read mode 0) or, in read
// mode 1, a bit set for each pixel whose planes match the colour compare
// register in the planes the colour don't care register keeps.
inline uint8_t vga_read(uint16_t offset) {
  const uint32_t w = g_vga.words[offset];
  g_vga.latch = w;
  if (g_vga.compare_read) return vga_detail::compare_read(w);
  return uint8_t(w >> 8 * (g_vga.gc[vga::GC_READ_MAP] & 3));
}

// A write of the window at offset, through the write mode, the function
// with the latches, the bit mask and the map mask.
inline void vga_write(uint16_t offset, uint8_t value) {
  if (!g_vga.plain_write) return vga_detail::other_write(offset, value);
  const uint32_t latch = g_vga.latch, bits = g_vga.bit_mask_word, planes = g_vga.map_mask_word;
  uint32_t d = vga_detail::apply_function(value * 0x01010101u, latch, g_vga.function);
  d = (d & bits) | (latch & ~bits);
  uint32_t& w = g_vga.words[offset];
  w = (w & ~planes) | (d & planes);
}

// The adapter's power-on and mode-set state: function replace, map mask
// 0x0F, bit mask 0xFF, write and read mode 0, nothing from set/reset; the
// planes cleared unless keep_planes.
void vga_reset(bool keep_planes = false);

// The index and data ports of the sequencer and the graphics controller
// (0x3C4, 0x3C5, 0x3CE, 0x3CF); other ports are not answered here (a read
// gives 0xFF).
void vga_port_out(uint16_t port, uint8_t value);
uint8_t vga_port_in(uint16_t port);

// A plane's byte at offset, as the display reads it (no latch is loaded).
inline uint8_t vga_plane_byte(unsigned plane, uint16_t offset) {
  return uint8_t(g_vga.words[offset] >> 8 * (plane & 3));
}

}  // namespace kry
