// Pixels, runs and colour scans in the frame buffer of each graphics class:
// the interleaved buffer of classes 2 and 3, the planes of 4 and above.
#include "basic/screen/pixel_ops.h"

#include "pc/bios/frame_buffers.h"
#include "pc/bios/ports.h"

namespace kry {
namespace {

bool planar() { return screen_class() >= 4; }
// Pixels per frame-buffer byte.
unsigned per_byte() { return screen_class() == 2 ? 4 : 8; }
unsigned planar_stride() { return screen_class() == 4 ? 40 : 80; }

uint8_t or_byte(uint16_t word) { return uint8_t(word >> 8); }
uint8_t eor_byte(uint16_t word) { return uint8_t(word); }

// The byte that holds pixel column c: a physical address of the interleaved
// buffer, or an offset in the planes.
uint32_t byte_of(unsigned row, unsigned c) {
  return planar() ? row * planar_stride() + c / 8 : interleaved_row(row) + c / per_byte();
}

// The bits of pixel column c in its byte.
uint8_t bits_of(unsigned c) { return screen_class() == 2 ? uint8_t(0xC0 >> 2 * (c & 3)) : uint8_t(0x80 >> (c & 7)); }

// The pixels of a byte from position i to its end, and from its start to
// position i.
uint8_t from_mask(unsigned c) {
  return screen_class() == 2 ? uint8_t(0xFF >> 2 * (c & 3)) : uint8_t(0xFF >> (c & 7));
}
uint8_t to_mask(unsigned c) {
  return screen_class() == 2 ? uint8_t(0xFF << 2 * (3 - (c & 3))) : uint8_t(0xFF << (7 - (c & 7)));
}

// One row's colour test, a frame-buffer byte at a time: the pixels of byte
// b that pass, one bit per pixel with the leftmost highest (4 bits in class
// 2, where a pixel equals a colour only when both its bits do). On the
// planes every byte is one read in the colour-compare mode, set for the
// scan and set back to 0 after it.
class RowScan {
 public:
  RowScan(unsigned row, Colour test) : class_(screen_class()) {
    const bool background = test == Colour::Background || test == Colour::NotBackground;
    pattern_ = DATA[background ? ws::GCOL_BG_PATTERN : ws::GCOL_FG_PATTERN];
    flip_ = test == Colour::Background || test == Colour::Foreground ? 0 : (1u << per_byte()) - 1;
    if (class_ >= 4) {
      base_ = row * planar_stride();
      set_graphics_register(vga::GC_MODE, vga::MODE_READ_COMPARE);
      set_graphics_register(vga::GC_COLOUR_COMPARE, pattern_ & 15);
    } else {
      base_ = interleaved_row(row);
    }
  }
  ~RowScan() {
    if (class_ >= 4) {
      set_graphics_register(vga::GC_MODE, 0);
      set_graphics_register(vga::GC_COLOUR_COMPARE, 0);
    }
  }
  RowScan(const RowScan&) = delete;
  RowScan& operator=(const RowScan&) = delete;

  unsigned passing(unsigned b) const { return equal(b) ^ flip_; }

 private:
  static void set_graphics_register(uint8_t index, uint8_t value) {
    port_out(vga::GC_INDEX, index);
    port_out(vga::GC_DATA, value);
  }
  unsigned equal(unsigned b) const {
    if (class_ >= 4) return vga_read(uint16_t(base_ + b));
    const uint8_t same = uint8_t(~(rd8(base_ + b) ^ pattern_));
    if (class_ == 3) return same;
    const unsigned both = same & same >> 1 & 0x55;  // bit 6 - 2k for pixel k
    return (both >> 3 & 8) | (both >> 2 & 4) | (both >> 1 & 2) | (both & 1);
  }

  uint8_t class_, pattern_ = 0;
  unsigned flip_ = 0;
  uint32_t base_ = 0;
};

}  // namespace

void apply_pixel(unsigned column, unsigned row, uint16_t word) {
  const uint32_t at = byte_of(row, column);
  const uint8_t bits = bits_of(column);
  if (planar()) planar_apply(uint16_t(at), bits, or_byte(word), eor_byte(word));
  else interleaved_apply(at, bits, or_byte(word), eor_byte(word));
}

void plot_point(DevicePoint p) {
  if (outcode(p, gwin()) != 0) return;
  const uint16_t word = plot_word();
  if (word != PLOT_NOTHING) apply_pixel(pixel_column(p.x), pixel_row(p.y), word);
}

void apply_run(unsigned row, unsigned c1, unsigned c2, uint16_t word) {
  const unsigned n = per_byte();
  const unsigned bytes = c2 / n - c1 / n + 1;
  const uint32_t at = byte_of(row, c1);
  if (planar()) {
    planar_span(uint16_t(at), bytes, from_mask(c1), to_mask(c2), or_byte(word), eor_byte(word));
  } else {
    interleaved_span(at, bytes, from_mask(c1), to_mask(c2), or_byte(word), eor_byte(word));
  }
}

void draw_span(uint16_t y, uint16_t x1, uint16_t x2) {
  const GraphicsWindow w = gwin();
  if (y < w.top || y > w.bottom || x2 < w.left) return;
  if (x1 < w.left) x1 = w.left;
  if (x1 > w.right) return;
  if (x2 > w.right) x2 = w.right;
  if (x1 > x2) return;
  const uint16_t word = plot_word();
  if (word != PLOT_NOTHING) apply_run(pixel_row(y), pixel_column(x1), pixel_column(x2), word);
}

int scan_right(unsigned row, int c, int last, Colour test) {
  const RowScan scan(row, test);
  const int n = int(per_byte());
  int p = c;
  while (p <= last) {
    const int b = p / n, i = p % n;
    const unsigned examined = (1u << (n - i)) - 1;
    const unsigned failing = examined & ~scan.passing(unsigned(b));
    if (failing) {
      const int bit = 31 - __builtin_clz(failing);
      const int col = b * n + (n - 1 - bit);
      return col - 1 < last ? col - 1 : last;
    }
    p = (b + 1) * n;
  }
  return last;
}

int scan_left(unsigned row, int c, int first, Colour test) {
  const RowScan scan(row, test);
  const int n = int(per_byte());
  const unsigned all = (1u << n) - 1;
  int p = c;
  while (p >= first) {
    const int b = p / n, i = p % n;
    const unsigned examined = all & ~((1u << (n - 1 - i)) - 1);
    const unsigned failing = examined & ~scan.passing(unsigned(b));
    if (failing) {
      const int bit = __builtin_ctz(failing);
      const int col = b * n + (n - 1 - bit);
      return col + 1 > first ? col + 1 : first;
    }
    p = b * n - 1;
  }
  return first;
}

uint8_t read_pixel(unsigned column, unsigned row) {
  const uint32_t at = byte_of(row, column);
  switch (screen_class()) {
    case 2: return uint8_t(rd8(at) >> 2 * (3 - (column & 3)) & 3);
    case 3: return uint8_t(rd8(at) >> (7 - (column & 7)) & 1);
    default: return planar_read_pixel(uint16_t(at), bits_of(column));
  }
}

}  // namespace kry
