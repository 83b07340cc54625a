// Circles, outline and filled: an even radius from the two points, the
// midpoint stepping of one octant, and its mirror images about a point half
// a pixel left of and above the centre, with the rows of the 200- and
// 350-line 640-wide modes halved.
#include <cstdlib>

#include "basic/screen/graphics_ops.h"

namespace kry {
namespace {

uint32_t isqrt(uint32_t s) {
  uint32_t r = 0, bit = 1u << 30;
  while (bit > s) bit >>= 2;
  while (bit) {
    if (s >= r + bit) {
      s -= r + bit;
      r = (r >> 1) + bit;
    } else {
      r >>= 1;
    }
    bit >>= 2;
  }
  return r;
}

// Classes whose device rows are twice as tall as their device columns are
// wide.
bool tall_rows(uint8_t c) { return c == 2 || c == 3 || c == 5 || c == 7; }
// Classes whose vertical offsets are halved (one device row per two
// offsets).
bool halved_rows(uint8_t c) { return c == 3 || c == 5 || c == 7; }

struct Circle {
  DevicePoint centre;
  bool halve, twice;  // vertical offsets halved; horizontal doubled (class 2)

  int h(int v) const { return twice ? 2 * v : v; }
  int v(int off) const { return halve ? off >> 1 : off; }

  // The four mirror images of offsets (h, v).
  void points(int hoff, int voff) const {
    const int hh = h(hoff), vv = v(voff);
    const int hs[2] = {hh, -hh - 1}, vs[2] = {vv, -vv - 1};
    for (int y : vs)
      for (int x : hs) plot_point(DevicePoint{uint16_t(centre.x + x), uint16_t(centre.y + y)});
  }

  // The runs of half-width w on the rows at offsets voff and -voff - 1.
  void runs(int w, int voff) const {
    if (halve && (voff & 1)) return;
    const int vv = v(voff), hw = h(w);
    const uint16_t x1 = uint16_t(centre.x - hw - 1), x2 = uint16_t(centre.x + hw);
    draw_span(uint16_t(centre.y + vv), x1, x2);
    draw_span(uint16_t(centre.y - vv - 1), x1, x2);
  }
};

}  // namespace

void draw_circle(bool filled, DevicePoint p2, DevicePoint p3) {
  const uint8_t c = screen_class();
  const int32_t dx = std::abs(int32_t(int16_t(p3.x - p2.x)));
  int32_t dy = std::abs(int32_t(int16_t(p3.y - p2.y)));
  if (tall_rows(c)) dy *= 2;
  const uint32_t s = uint32_t(dx) * uint32_t(dx) + uint32_t(dy) * uint32_t(dy);
  const int big_r = int(2 * isqrt(s / 4));
  const int r = c == 2 ? big_r / 2 : big_r;
  const Circle circle{p2, halved_rows(c), c == 2};

  int x = 0, y = r, d = 3 - 2 * r;
  bool y_stepped = false;  // the previous step decreased y
  while (x < y) {
    if (filled) {
      circle.runs(y, x);
      if (d >= 0) circle.runs(x, y);
    } else {
      if (!(circle.halve && (x & 1) && !y_stepped)) circle.points(y, x);
      circle.points(x, y);
    }
    y_stepped = d >= 0;
    if (d < 0) {
      d += 4 * x + 6;
    } else {
      d += 4 * (x - y) + 10;
      --y;
    }
    ++x;
  }
  if (x == y) {
    if (filled) circle.runs(x, y);
    else circle.points(x, y);
  }
}

}  // namespace kry
