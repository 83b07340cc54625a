// The drawing operations PLOT dispatches to, and the conversion of logical
// points to device units. Each draws with plot_word, clipped to the window.
#pragma once
#include <cstdint>

#include "basic/screen/pixel_ops.h"

namespace kry {

// A logical point (relative to the origin) in device units.
DevicePoint to_device(int16_t x, int16_t y);
// The current point moved by a logical delta scaled to device units.
DevicePoint to_device_relative(int16_t dx, int16_t dy);

// PLOT 0-63: the line from P2 to P3 with k's end-point and pattern options.
void draw_line(uint8_t k, DevicePoint p2, DevicePoint p3);

// PLOT 72-127: the horizontal fills at P3, by k.
void horizontal_fill(uint8_t k, DevicePoint p3);
// PLOT 96-103, 80-87, 112-119.
void fill_rectangle(DevicePoint p2, DevicePoint p3);
void fill_triangle(DevicePoint p1, DevicePoint p2, DevicePoint p3);
void fill_parallelogram(DevicePoint p1, DevicePoint p2, DevicePoint p3);
// PLOT 128-143: the flood fill from P3, while pixels are background or
// while they are not foreground.
void flood_fill(bool not_foreground, DevicePoint p3);
// PLOT 144-159: the circle with centre P2 through P3, outline or filled.
void draw_circle(bool filled, DevicePoint p2, DevicePoint p3);

// POINT(x, y): the logical colour at a logical point, -1 outside the window.
int point_value(int16_t x, int16_t y);

}  // namespace kry
