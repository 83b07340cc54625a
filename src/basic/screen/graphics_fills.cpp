// Area fills: the horizontal fills bounded by colour, rectangles, triangles
// with 16.16 edges, parallelograms, and the flood fills, whose levels are
// frames on the BASIC stack so that a fill that never ends runs into
// "No room" as the program's own recursion would.
#include <utility>

#include "basic/os/io_vectors.h"
#include "basic/runtime/basic_stack.h"
#include "basic/screen/graphics_ops.h"

namespace kry {
namespace {

// The device x of a pixel column; -1 and one past the edge are allowed.
uint16_t column_x(int column) { return uint16_t(DEVICE_BIAS + column * (1 << device_x_shift())); }

struct Run {
  int a, b;  // pixel columns; empty when b < a
};

// The horizontal fill's scan at (column c, row) of the window: the run's
// ends by the rule of k's group.
Run find_run(uint8_t k, unsigned row, int c, int first, int last) {
  switch (k >> 3) {
    case 9: return Run{scan_left(row, c, first, Colour::Background), scan_right(row, c, last, Colour::Background)};
    case 11: return Run{c, scan_right(row, c, last, Colour::NotBackground)};
    case 13:
      return Run{scan_left(row, c, first, Colour::NotForeground), scan_right(row, c, last, Colour::NotForeground)};
    default: return Run{c, scan_right(row, c, last, Colour::Foreground)};
  }
}

// The fill of one row at P3 with the points set to the run's ends; the run.
Run fill_row(uint8_t k, DevicePoint p) {
  const GraphicsWindow w = gwin();
  const Run r = find_run(k, pixel_row(p.y), int(pixel_column(p.x)), int(pixel_column(w.left)),
                         int(pixel_column(w.right)));
  st16(ws::PREV_X, column_x(r.a));
  st16(ws::CUR_X, column_x(r.b));
  if (r.b >= r.a) draw_span(p.y, column_x(r.a), column_x(r.b));
  return r;
}

// A triangle's or parallelogram's edge: a 16.16 position and slope in
// device x units.
struct Edge {
  uint32_t pos, slope;
};

uint32_t slope_of(DevicePoint from, DevicePoint to) {
  const int32_t dx = int32_t(to.x) - int32_t(from.x);
  const int32_t dy = int32_t(to.y) - int32_t(from.y);
  if (dy == 0) return uint32_t(dx);
  const uint32_t s = uint32_t((uint64_t(dx < 0 ? -dx : dx) << 16) / uint32_t(dy));
  return dx < 0 ? uint32_t(0) - s : s;
}

// The start of an edge at a vertex: the middle of its pixel.
uint32_t start_at(uint16_t x) {
  return screen_class() == 2 ? uint32_t(x | 1) << 16 : uint32_t(x) << 16 | 0x8000;
}

void span_between(uint16_t y, const Edge& left, const Edge& right) {
  draw_span(y, uint16_t(left.pos >> 16), uint16_t(right.pos >> 16));
}

// Rows y0 to y1 - 1, each edge stepped after its row.
void band(uint32_t y0, uint32_t y1, Edge& left, Edge& right) {
  for (uint32_t y = y0; y < y1; ++y) {
    span_between(uint16_t(y), left, right);
    left.pos += left.slope;
    right.pos += right.slope;
  }
}

void sort_by_y(DevicePoint& t, DevicePoint& m, DevicePoint& b) {
  if (m.y < t.y) std::swap(t, m);
  if (b.y < m.y) std::swap(m, b);
  if (m.y < t.y) std::swap(t, m);
}

// The triangle's two edges from the top T, towards M and towards B:
// tm is the left one or the right one as its slope and M's side say.
struct Edges {
  Edge tm, tb;
  bool tm_left;
};

Edges edges_from_top(DevicePoint t, DevicePoint m, DevicePoint b) {
  Edges e{};
  const bool flat = m.y == t.y;
  e.tm = Edge{start_at(flat ? m.x : t.x), slope_of(t, m)};
  e.tb = Edge{start_at(t.x), slope_of(t, b)};
  e.tm_left = flat ? !(m.x > t.x) : int32_t(e.tm.slope) < int32_t(e.tb.slope);
  return e;
}

void band_of(uint32_t y0, uint32_t y1, Edges& e) {
  if (e.tm_left) band(y0, y1, e.tm, e.tb);
  else band(y0, y1, e.tb, e.tm);
}
void last_row(uint16_t y, const Edges& e) {
  if (e.tm_left) span_between(y, e.tm, e.tb);
  else span_between(y, e.tb, e.tm);
}

// Flood fill frames on the BASIC stack: the run's ends and row, the side
// being searched (0 above, 1 below) and the next column there.
constexpr uint32_t FRAME = 10;
enum : uint32_t { F_A = 0, F_B = 2, F_ROW = 4, F_SIDE = 6, F_P = 8 };

struct FloodFill {
  Colour fill_test, pass_over;
  uint8_t run_k;
  int first, last;       // the window's columns
  unsigned top, bottom;  // and rows
  uint32_t saved_sp;
  Run last_run;
  bool examined;  // whether any run was found

  int16_t get(uint32_t field) const { return int16_t(rd16(stack_phys() + field)); }
  void put(uint32_t field, int v) const { wr16(stack_phys() + field, uint16_t(v)); }

  [[noreturn]] void no_room() const {
    g_interp.stack.sp = saved_sp;
    raise_no_room();
  }

  // Enters a level at (c, row): false with its result when it ends at once
  // (Escape, outside, an empty run); else its frame is pushed.
  bool enter(int c, int row, int& result) {
    escape_poll();
    if (DATA[ws::OS_FLAGS] & osf::ESCAPE_PENDING) {
      result = last;
      return false;
    }
    if (!room_below(FRAME)) no_room();
    if (row < int(top) || row > int(bottom) || c < first || c > last) {
      result = last;
      return false;
    }
    last_run = find_run(run_k, unsigned(row), c, first, last);
    examined = true;
    if (last_run.b >= last_run.a)
      draw_span(uint16_t(DEVICE_BIAS + row), column_x(last_run.a), column_x(last_run.b));
    if (last_run.b < last_run.a) {
      result = last_run.b;
      return false;
    }
    stack_push(FRAME);
    put(F_A, last_run.a);
    put(F_B, last_run.b);
    put(F_ROW, row);
    put(F_SIDE, 0);
    put(F_P, last_run.a);
    return true;
  }

  void run(int c, int row) {
    saved_sp = g_interp.stack.sp;
    int result;
    if (!enter(c, row, result)) return;
    while (g_interp.stack.sp != saved_sp) {
      const int b = get(F_B);
      int p = get(F_P);
      const int next_row = get(F_ROW) + (get(F_SIDE) == 0 ? -1 : 1);
      if (next_row < int(top) || next_row > int(bottom) || p > b) {
        next_side();
        continue;
      }
      p = scan_right(unsigned(next_row), p, last, pass_over) + 1;
      put(F_P, p);
      if (p > b) {
        next_side();
        continue;
      }
      if (!enter(p, next_row, result)) put(F_P, result + 1);
    }
  }

  // The search above is done: search below. Both done: the level returns
  // its run's right end, and its parent goes on one pixel after it.
  void next_side() const {
    if (get(F_SIDE) == 0) {
      put(F_SIDE, 1);
      put(F_P, get(F_A));
      return;
    }
    const int b = get(F_B);
    stack_drop(FRAME);
    if (g_interp.stack.sp != saved_sp) put(F_P, b + 1);
  }
};

}  // namespace

void horizontal_fill(uint8_t k, DevicePoint p3) {
  st16(ws::PREV_Y, p3.y);
  if (outcode(p3, gwin()) != 0) return;
  fill_row(k, p3);
}

void fill_rectangle(DevicePoint p2, DevicePoint p3) {
  const uint16_t x1 = p2.x < p3.x ? p2.x : p3.x, x2 = p2.x < p3.x ? p3.x : p2.x;
  const uint32_t y1 = p2.y < p3.y ? p2.y : p3.y, y2 = p2.y < p3.y ? p3.y : p2.y;
  for (uint32_t y = y1; y <= y2; ++y) draw_span(uint16_t(y), x1, x2);
}

void fill_triangle(DevicePoint p1, DevicePoint p2, DevicePoint p3) {
  DevicePoint t = p1, m = p2, b = p3;
  sort_by_y(t, m, b);
  Edges e = edges_from_top(t, m, b);
  band_of(t.y, m.y, e);
  e.tm.slope = slope_of(m, b);
  band_of(m.y, b.y, e);
  last_row(b.y, e);
}

void fill_parallelogram(DevicePoint p1, DevicePoint p2, DevicePoint p3) {
  const DevicePoint p4{uint16_t(p1.x + p3.x - p2.x), uint16_t(p1.y + p3.y - p2.y)};
  // The three vertices kept are the topmost corner t and its two
  // neighbours; only those two are ordered, so that a tie for the top row
  // still leaves the corner in t.
  DevicePoint t, m, b;
  if (p1.y < p2.y) {
    if (p3.y > p2.y) t = p1, m = p2, b = p4;
    else t = p4, m = p1, b = p3;
  } else {
    if (p3.y > p2.y) t = p2, m = p1, b = p3;
    else t = p3, m = p4, b = p2;
  }
  if (b.y < m.y) std::swap(m, b);
  Edges e = edges_from_top(t, m, b);
  const uint32_t tm_slope = e.tm.slope;
  band_of(t.y, m.y, e);
  e.tm.slope = e.tb.slope;
  band_of(m.y, b.y, e);
  e.tb.slope = tm_slope;
  const uint32_t end = uint32_t(m.y) + b.y - t.y;
  band_of(b.y, end, e);
  last_row(uint16_t(end), e);
}

void flood_fill(bool not_foreground, DevicePoint p3) {
  const GraphicsWindow w = gwin();
  FloodFill f{};
  f.fill_test = not_foreground ? Colour::NotForeground : Colour::Background;
  f.pass_over = not_foreground ? Colour::Foreground : Colour::NotBackground;
  f.run_k = not_foreground ? 104 : 72;
  f.first = int(pixel_column(w.left));
  f.last = int(pixel_column(w.right));
  f.top = pixel_row(w.top);
  f.bottom = pixel_row(w.bottom);
  f.run(int(pixel_column(p3.x)), int(pixel_row(p3.y)));
  st16(ws::CUR_Y, p3.y);
  st16(ws::PREV_Y, p3.y);
  if (f.examined) {
    st16(ws::PREV_X, column_x(f.last_run.a));
    st16(ws::CUR_X, column_x(f.last_run.b));
  }
}

}  // namespace kry
