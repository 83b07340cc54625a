// The planar frame buffer's registers, its slower write modes and the
// colour-compare read.
#include "pc/bios/vga_planes.h"

#include <cstring>

namespace kry {
namespace {

// The sequencer's registers after a mode set: no reset, 8-dot characters,
// all four planes written, character maps 0, extended memory and odd/even
// off (the planar modes' setting).
constexpr uint8_t SEQ_DEFAULTS[vga::SEQ_REGISTERS] = {0x03, 0x01, 0x0F, 0x00, 0x06};
// The graphics controller's: nothing from set/reset, no compare, replace
// without rotation, plane 0 read, write and read mode 0, graphics at
// 0xA000 for 64 KB, all planes compared, every bit written.
constexpr uint8_t GC_DEFAULTS[vga::GC_REGISTERS] = {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x05, 0x0F, 0xFF};
// The bits each register has; the others read back as 0.
constexpr uint8_t SEQ_BITS[vga::SEQ_REGISTERS] = {0x03, 0x3D, 0x0F, 0x3F, 0x0E};
constexpr uint8_t GC_BITS[vga::GC_REGISTERS] = {0x0F, 0x0F, 0x0F, 0x1F, 0x03, 0x7B, 0x0F, 0x0F, 0xFF};

constexpr uint8_t rotate_right(uint8_t v, unsigned n) {
  return n == 0 ? v : uint8_t(v >> n | v << (8 - n));
}

void derive() {
  VgaPlanes& v = g_vga;
  v.map_mask_word = vga_colour_word(v.seq[vga::SEQ_MAP_MASK]);
  v.set_reset_word = vga_colour_word(v.gc[vga::GC_SET_RESET]);
  v.enable_sr_word = vga_colour_word(v.gc[vga::GC_ENABLE_SET_RESET]);
  v.bit_mask_word = v.gc[vga::GC_BIT_MASK] * 0x01010101u;
  v.write_mode = v.gc[vga::GC_MODE] & 3;
  v.function = v.gc[vga::GC_ROTATE] & 0x18;
  v.rotate = v.gc[vga::GC_ROTATE] & 7;
  v.plain_write = v.write_mode == 0 && v.rotate == 0 && (v.gc[vga::GC_ENABLE_SET_RESET] & 15) == 0;
  v.compare_read = (v.gc[vga::GC_MODE] & vga::MODE_READ_COMPARE) != 0;
}

}  // namespace

namespace vga_detail {

uint8_t compare_read(uint32_t word) {
  const uint32_t differ = (word ^ vga_colour_word(g_vga.gc[vga::GC_COLOUR_COMPARE])) &
                          vga_colour_word(g_vga.gc[vga::GC_DONT_CARE]);
  return uint8_t(~(differ | differ >> 8 | differ >> 16 | differ >> 24));
}

void other_write(uint16_t offset, uint8_t value) {
  const VgaPlanes& v = g_vga;
  const uint32_t latch = v.latch;
  uint32_t d, bits = v.bit_mask_word;
  switch (v.write_mode) {
    case 0: {
      d = rotate_right(value, v.rotate) * 0x01010101u;
      d = (d & ~v.enable_sr_word) | (v.set_reset_word & v.enable_sr_word);
      d = apply_function(d, latch, v.function);
      break;
    }
    case 1:  // the latches as they are
      d = latch;
      bits = ~0u;
      break;
    case 2:  // the value's low four bits, one a plane
      d = apply_function(vga_colour_word(value), latch, v.function);
      break;
    default:  // 3: set/reset through the rotated value ANDed with the bit mask
      bits &= rotate_right(value, v.rotate) * 0x01010101u;
      d = apply_function(v.set_reset_word, latch, v.function);
      break;
  }
  d = (d & bits) | (latch & ~bits);
  uint32_t& w = g_vga.words[offset];
  w = (w & ~v.map_mask_word) | (d & v.map_mask_word);
}

}  // namespace vga_detail

void vga_reset(bool keep_planes) {
  VgaPlanes& v = g_vga;
  std::memcpy(v.seq, SEQ_DEFAULTS, sizeof v.seq);
  std::memcpy(v.gc, GC_DEFAULTS, sizeof v.gc);
  v.seq_index = v.gc_index = 0;
  v.latch = 0;
  derive();
  if (!keep_planes) std::memset(v.words, 0, sizeof v.words);
}

void vga_port_out(uint16_t port, uint8_t value) {
  VgaPlanes& v = g_vga;
  switch (port) {
    case vga::SEQ_INDEX: v.seq_index = value; return;
    case vga::GC_INDEX: v.gc_index = value; return;
    case vga::SEQ_DATA:
      if ((v.seq_index & 7) >= vga::SEQ_REGISTERS) return;
      v.seq[v.seq_index & 7] = value & SEQ_BITS[v.seq_index & 7];
      break;
    case vga::GC_DATA:
      if ((v.gc_index & 15) >= vga::GC_REGISTERS) return;
      v.gc[v.gc_index & 15] = value & GC_BITS[v.gc_index & 15];
      break;
    default: return;
  }
  derive();
}

uint8_t vga_port_in(uint16_t port) {
  const VgaPlanes& v = g_vga;
  switch (port) {
    case vga::SEQ_INDEX: return v.seq_index;
    case vga::GC_INDEX: return v.gc_index;
    case vga::SEQ_DATA: return (v.seq_index & 7) < vga::SEQ_REGISTERS ? v.seq[v.seq_index & 7] : 0xFF;
    case vga::GC_DATA: return (v.gc_index & 15) < vga::GC_REGISTERS ? v.gc[v.gc_index & 15] : 0xFF;
    default: return 0xFF;
  }
}

}  // namespace kry
