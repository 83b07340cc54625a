// Logical points to device units, absolute and relative, and POINT.
#include "basic/screen/graphics_ops.h"
#include "pc/bios/video.h"

namespace kry {
namespace {

// Class 2 also shifts by 1, because its device x counts half pixels.
unsigned x_shift() { return screen_class() == 4 ? 2 : 1; }
unsigned y_shift() { return screen_class() >= 8 ? 1 : 2; }

// Arithmetic shifts: towards minus infinity.
int16_t shifted(int16_t v, unsigned n) { return int16_t(v >> n); }

}  // namespace

DevicePoint to_device(int16_t x, int16_t y) {
  const int16_t gx = int16_t(x + int16_t(ld16(ws::ORIGIN_X)));
  const int16_t gy = int16_t(y + int16_t(ld16(ws::ORIGIN_Y)));
  // Logical y grows upwards, device y downwards: gy = 9 with a shift of 2 lands 2 rows above the
  // raster's last.
  return DevicePoint{uint16_t(DEVICE_BIAS + shifted(gx, x_shift())),
                     uint16_t(DEVICE_BIAS + (raster_height() - 1) - shifted(gy, y_shift()))};
}

DevicePoint to_device_relative(int16_t dx, int16_t dy) {
  const DevicePoint c = cur_point();
  // Small deltas round unevenly: with a shift of 1, dx = 1 moves nothing but dx = -1 moves one
  // unit left.
  return DevicePoint{uint16_t(c.x + shifted(dx, x_shift())), uint16_t(c.y - shifted(dy, y_shift()))};
}

int point_value(int16_t x, int16_t y) {
  const DevicePoint p = to_device(x, y);
  // Tested first, so only points inside the window reach the BIOS read.
  if (outcode(p, gwin()) != 0) return -1;
  const uint8_t v = bios_read_pixel(display_page(), uint16_t(pixel_column(p.x)), uint16_t(pixel_row(p.y)));
  return screen_class() == 2 ? four_colour_swap(v) : v;
}

}  // namespace kry
