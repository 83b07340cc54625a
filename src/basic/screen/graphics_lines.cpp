// Lines: clipping to the graphics window by bisection, the slope
// accumulator, the dot-dash patterns, and the stepping through the frame
// buffer of each class with the pixel's mask and byte moved incrementally.
#include <utility>

#include "basic/screen/graphics_ops.h"
#include "pc/bios/frame_buffers.h"

namespace kry {
namespace {

// Solid, dotted, dashed, dash-dot; then the same mirrored, for lines whose
// ends were swapped to draw them left to right.
constexpr uint8_t LINE_PATTERNS[8] = {0xFF, 0xAA, 0xEE, 0xE4, 0xFF, 0x55, 0x77, 0x27};

// The midpoint of two points, the sums taken in 17 bits.
DevicePoint midpoint(DevicePoint a, DevicePoint b) {
  return DevicePoint{uint16_t((uint32_t(a.x) + b.x) >> 1), uint16_t((uint32_t(a.y) + b.y) >> 1)};
}

// The window's edge between an inside and an outside point, in 15 halvings:
// the last inside point found.
DevicePoint crossing(DevicePoint in, DevicePoint out, const GraphicsWindow& w) {
  for (int i = 0; i < 15; ++i) {
    const DevicePoint m = midpoint(in, out);
    if (outcode(m, w) == 0) in = m;
    else out = m;
  }
  return in;
}

// Any inside point between two outside ones, halving up to 16 levels deep
// and dropping halves whose ends lie beyond one edge.
bool find_inside(DevicePoint a, DevicePoint b, unsigned depth, const GraphicsWindow& w, DevicePoint& found) {
  const DevicePoint m = midpoint(a, b);
  const unsigned cm = outcode(m, w);
  if (cm == 0) {
    found = m;
    return true;
  }
  if (depth == 16) return false;
  if ((outcode(a, w) & cm) == 0 && find_inside(a, m, depth + 1, w, found)) return true;
  return (cm & outcode(b, w)) == 0 && find_inside(m, b, depth + 1, w, found);
}

// The part of a-b inside the window; false when none is.
bool clip_line(DevicePoint& a, DevicePoint& b, const GraphicsWindow& w) {
  const unsigned ca = outcode(a, w), cb = outcode(b, w);
  if (ca == 0 && cb == 0) return true;
  if (ca == 0) {
    b = crossing(a, b, w);
    return true;
  }
  if (cb == 0) {
    a = crossing(b, a, w);
    return true;
  }
  if (ca & cb) return false;
  DevicePoint m;
  if (!find_inside(a, b, 1, w, m)) return false;
  a = crossing(m, a, w);
  b = crossing(m, b, w);
  return true;
}

// How a line steps: its pixel count less one on the major axis, the
// slope, whether the major axis is x, whether y goes up, the pattern.
struct LineSteps {
  unsigned major;
  uint16_t slope;
  bool x_major, up;
  uint8_t pattern;
};

// The walkers: a pixel's byte and mask in the frame buffer of a class,
// moved one pixel at a time.
struct Interleaved {
  uint32_t at;
  unsigned row;
  uint8_t bits, first_bits, width;  // width: bits per pixel
  uint8_t or_byte, eor_byte;
  void right() {
    bits = uint8_t(bits >> width);
    if (bits == 0) bits = first_bits, ++at;
  }
  void down() {
    at = (row & 1) ? at - 0x2000 + 80 : at + 0x2000;
    ++row;
  }
  void up() {
    at = (row & 1) ? at - 0x2000 : at + 0x2000 - 80;
    --row;
  }
  void touch() const { interleaved_apply(at, bits, or_byte, eor_byte); }
};

struct Planar {
  uint32_t at;
  unsigned stride;
  uint8_t bits;
  void right() {
    bits = uint8_t(bits >> 1);
    if (bits == 0) bits = 0x80, ++at;
  }
  void down() { at += stride; }
  void up() { at -= stride; }
  void touch() const { planar_touch(uint16_t(at), bits); }
};

// The inner loop of one kind of line: the walker's frame buffer, and
// whether x is the major axis and y goes up, fixed at compile time.
template <bool XMajor, bool Up, class Walker>
void walk_steps(Walker w, const LineSteps& s) {
  uint8_t pattern = s.pattern;
  uint16_t acc = 0x8000;
  for (unsigned i = 0;; ++i) {
    const bool on = pattern & 0x80;
    pattern = uint8_t(pattern << 1 | pattern >> 7);
    if (on) w.touch();
    if (i == s.major) return;
    const uint32_t sum = uint32_t(acc) + s.slope;
    acc = uint16_t(sum);
    const bool minor_step = sum > 0xFFFF;
    if (XMajor) {
      if (minor_step) Up ? w.up() : w.down();
      w.right();
    } else {
      if (minor_step) w.right();
      Up ? w.up() : w.down();
    }
  }
}

template <class Walker>
void walk(Walker w, const LineSteps& s) {
  if (s.x_major) s.up ? walk_steps<true, true>(w, s) : walk_steps<true, false>(w, s);
  else s.up ? walk_steps<false, true>(w, s) : walk_steps<false, false>(w, s);
}

void walk_line(unsigned column, unsigned row, const LineSteps& s) {
  const uint16_t word = plot_word();
  const uint8_t c = screen_class();
  if (c == 2 || c == 3) {
    const uint8_t width = c == 2 ? 2 : 1;
    const uint8_t first = c == 2 ? 0xC0 : 0x80;
    const unsigned per_byte = 8 / width;
    const uint8_t bits = uint8_t(first >> width * (column % per_byte));
    walk(Interleaved{interleaved_row(row) + column / per_byte, row, bits, first, width, uint8_t(word >> 8),
                     uint8_t(word)},
         s);
    return;
  }
  const unsigned stride = c == 4 ? 40 : 80;
  const Planar start{row * stride + column / 8, stride, uint8_t(0x80 >> (column & 7))};
  // Every pixel of a line is visited once, so the OR pass over all of them
  // and then the XOR pass give each pixel (v OR or) XOR eor.
  if (word >> 8 & 15) {
    planar_pass(vga::FN_OR, uint8_t(word >> 8 & 15));
    walk(start, s);
  }
  if (word & 15) {
    planar_pass(vga::FN_XOR, uint8_t(word & 15));
    walk(start, s);
  }
  planar_passes_done();
}

}  // namespace

void draw_line(uint8_t k, DevicePoint p2, DevicePoint p3) {
  DevicePoint a = p2, b = p3;
  if (clip_line(a, b, gwin())) {
    const bool swapped = a.x > b.x;
    if (swapped) std::swap(a, b);
    const unsigned dx = unsigned(b.x - a.x) >> device_x_shift();
    const bool up = b.y < a.y;
    const unsigned dy = up ? unsigned(a.y - b.y) : unsigned(b.y - a.y);
    LineSteps s{};
    s.x_major = dx >= dy;
    s.major = s.x_major ? dx : dy;
    const unsigned minor = s.x_major ? dy : dx;
    s.slope = minor == s.major ? 0xFFFF : uint16_t((uint32_t(minor) << 16) / s.major);
    s.up = up;
    s.pattern = LINE_PATTERNS[(k & 16 ? 1 : 0) + (k & 32 ? 2 : 0) + (swapped ? 4 : 0)];
    if (plot_word() != PLOT_NOTHING) walk_line(pixel_column(a.x), pixel_row(a.y), s);
  }
  if (k & 8) plot_point(p3);
}

}  // namespace kry
