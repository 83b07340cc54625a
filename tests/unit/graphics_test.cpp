// Graphics through the VDU stream, read back pixel by pixel from the frame
// buffer: coordinates in every class, GCOL's actions, lines with clipping and
// patterns, the fills, circles, and characters at the graphics cursor.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "basic/runtime/errors.h"
#include "basic/screen/graphics_ops.h"
#include "basic/screen/vdu_stream.h"
#include "machine_fixture.h"
#include "pc/bios/video.h"

namespace kry {
namespace {

void vdu(std::initializer_list<int> bytes) {
  for (int b : bytes) vdu_write(uint8_t(b));
}
void vdu_word(int v) { vdu({v & 0xFF, (v >> 8) & 0xFF}); }
void mode(int n) { vdu({22, n}); }
void gcol(int a, int q) { vdu({18, a, q}); }
void plot(int k, int x, int y) {
  vdu({25, k});
  vdu_word(x);
  vdu_word(y);
}
void move(int x, int y) { plot(4, x, y); }
void draw(int x, int y) { plot(5, x, y); }
void window(int l, int b, int r, int t) {
  vdu({24});
  vdu_word(l), vdu_word(b), vdu_word(r), vdu_word(t);
}
void origin(int x, int y) {
  vdu({29});
  vdu_word(x), vdu_word(y);
}
void text(const char* s) {
  for (; *s; ++s) vdu_write(uint8_t(*s));
}

uint8_t pixel(unsigned column, unsigned row) { return bios_read_pixel(0, uint16_t(column), uint16_t(row)); }

// Pixels of a rectangle of the raster, a row per line: '.' for 0, else the
// value as a hex digit.
std::string picture(unsigned c0, unsigned r0, unsigned c1, unsigned r1) {
  std::string s;
  for (unsigned r = r0; r <= r1; ++r) {
    for (unsigned c = c0; c <= c1; ++c) {
      const uint8_t v = pixel(c, r);
      s += v ? "0123456789ABCDEF"[v & 15] : '.';
    }
    s += '\n';
  }
  return s;
}

unsigned count_set(unsigned width, unsigned height) {
  unsigned n = 0;
  for (unsigned r = 0; r < height; ++r)
    for (unsigned c = 0; c < width; ++c) n += pixel(c, r) != 0;
  return n;
}

DevicePoint cur() { return cur_point(); }
DevicePoint prev() { return prev_point(); }

struct ModeShape {
  int mode;
  unsigned width, height, top_logical;  // pixels; logical y of the top row
};
constexpr ModeShape MODES[] = {{0, 640, 200, 799},  {1, 320, 200, 799},  {9, 320, 200, 799},
                               {8, 640, 200, 799},  {16, 640, 350, 1399}, {18, 640, 480, 959}};

// MOVE 0,0: DRAW 1279,top runs from the bottom-left pixel to the top-right
// one in every class, with one pixel for each step of the major axis.
TEST(GraphicsCoordinates, FullDiagonalInEveryClass) {
  for (const ModeShape& m : MODES) {
    test::start_machine("P");
    mode(m.mode);
    move(0, 0);
    draw(1279, int(m.top_logical));
    EXPECT_NE(pixel(0, m.height - 1), 0) << m.mode;
    EXPECT_NE(pixel(m.width - 1, 0), 0) << m.mode;
    EXPECT_EQ(count_set(m.width, m.height), std::max(m.width, m.height)) << m.mode;
    EXPECT_EQ(cur().x, DEVICE_BIAS + (m.mode == 9 ? 319 : 639)) << m.mode;
    EXPECT_EQ(cur().y, DEVICE_BIAS) << m.mode;
  }
}

// Relative moves are scaled to device units with arithmetic shifts, so a
// step smaller than a device unit moves nothing and a negative one moves a
// whole unit; absolute points are taken from the origin.
TEST(GraphicsCoordinates, RelativeMovesAndOrigin) {
  test::start_machine("P");
  mode(0);
  move(100, 100);
  const DevicePoint start = cur();
  plot(0, 1, 0);
  EXPECT_EQ(cur().x, start.x);
  plot(0, 2, 0);
  EXPECT_EQ(cur().x, start.x + 1);
  plot(0, -1, 0);
  EXPECT_EQ(cur().x, start.x);
  plot(0, 0, 3);
  EXPECT_EQ(cur().y, start.y);
  plot(0, 0, -1);
  EXPECT_EQ(cur().y, start.y + 1);
  EXPECT_EQ(prev().y, start.y);

  origin(640, 400);
  plot(69, 0, 0);
  EXPECT_EQ(pixel(320, 99), 1);
  plot(69, -2, -4);
  EXPECT_EQ(pixel(319, 100), 1);

  // Codes 160 to 255 draw nothing, but the points move as for any code.
  const unsigned drawn = count_set(640, 200);
  for (int k : {164, 167, 200, 253, 255}) {
    const DevicePoint was = cur();
    plot(k, 40, 40);
    EXPECT_EQ(prev().x, was.x) << k;
    const DevicePoint want = (k & 4) ? to_device(40, 40) : DevicePoint{uint16_t(was.x + 20), uint16_t(was.y - 10)};
    EXPECT_EQ(cur().x, want.x) << k;
    EXPECT_EQ(cur().y, want.y) << k;
  }
  EXPECT_EQ(count_set(640, 200), drawn);
}

// VDU 24 converts its corners from the origin and is ignored whole when
// the window would leave the screen or be inside out; POINT outside the
// window is -1 though the pixel is on the screen.
TEST(GraphicsCoordinates, WindowAcceptance) {
  test::start_machine("P");
  mode(0);
  const GraphicsWindow whole = gwin();
  struct Case {
    int l, b, r, t;
    bool taken;
  } cases[] = {
      {0, 0, 1279, 800, false},    // top above the screen
      {0, -4, 1279, 799, false},   // bottom below it
      {-2, 0, 1279, 799, false},   // left of it
      {0, 0, 1280, 799, false},    // right of it
      {600, 0, 500, 799, false},   // right < left
      {0, 500, 1279, 400, false},  // top below bottom
      {100, 200, 300, 400, true},
  };
  for (const Case& c : cases) {
    set_gwin(whole);
    window(c.l, c.b, c.r, c.t);
    const GraphicsWindow w = gwin();
    EXPECT_EQ(w.left != whole.left, c.taken) << c.l << "," << c.b << "," << c.r << "," << c.t;
  }
  const GraphicsWindow w = gwin();
  EXPECT_EQ(w.left, DEVICE_BIAS + 50);
  EXPECT_EQ(w.right, DEVICE_BIAS + 150);
  EXPECT_EQ(w.top, DEVICE_BIAS + 99);
  EXPECT_EQ(w.bottom, DEVICE_BIAS + 149);
  EXPECT_EQ(point_value(50, 50), -1);
  EXPECT_EQ(point_value(100, 200), 0);

  origin(200, 0);  // the same numbers now mean a window 100 pixels right
  window(100, 200, 300, 400);
  EXPECT_EQ(gwin().left, DEVICE_BIAS + 150);
  // Drawing keeps inside: a rectangle over the whole screen fills the window.
  origin(0, 0);
  move(0, 0);
  plot(101, 1279, 799);
  EXPECT_EQ(count_set(640, 200), 101u * 51u);
  EXPECT_EQ(pixel(150, 99), 1);
  EXPECT_EQ(pixel(149, 99), 0);
}

// GCOL's actions on a pixel of each colour, in the three pixel formats:
// set, OR, AND, exclusive-or, and invert for every action from 4 up.
TEST(GraphicsColours, ActionsOnEveryFormat) {
  struct Format {
    int mode;
    int colours;
  } formats[] = {{0, 2}, {1, 4}, {9, 16}, {18, 16}};
  for (const Format& f : formats) {
    test::start_machine("P");
    mode(f.mode);
    const int mask = f.colours - 1;
    for (int action : {0, 1, 2, 3, 4, 5, 255}) {
      for (int v = 0; v < f.colours; ++v) {
        const int q = (v * 5 + 3) & mask;
        gcol(0, v);
        plot(69, 400, 400);
        gcol(action, q);
        plot(69, 400, 400);
        int want;
        switch (action) {
          case 0: want = q; break;
          case 1: want = v | q; break;
          case 2: want = v & q; break;
          case 3: want = v ^ q; break;
          default: want = ~v & mask;
        }
        EXPECT_EQ(point_value(400, 400), want) << "mode " << f.mode << " action " << action << " v " << v;
      }
    }
  }
}

// PLOT k AND 3: 2 inverts, 3 uses the background action and colour; CLG
// applies the background action to the window (exclusive-or here).
TEST(GraphicsColours, InvertBackgroundAndClg) {
  test::start_machine("P");
  mode(9);
  gcol(0, 5);
  move(0, 0);
  plot(101, 1279, 799);
  gcol(3, 128 + 6);
  window(400, 400, 799, 599);
  vdu({16});
  EXPECT_EQ(point_value(400, 400), 5 ^ 6);
  EXPECT_EQ(point_value(799, 599), 5 ^ 6);
  EXPECT_EQ(pixel(0, 199), 5);
  plot(70, 500, 500);
  EXPECT_EQ(point_value(500, 500), ~(5 ^ 6) & 15);
  gcol(0, 128 + 9);
  plot(71, 500, 500);
  EXPECT_EQ(point_value(500, 500), 9);
}

// Lines as pictures: shallow and steep, the dot-dash patterns (mirrored
// when the line is drawn from right to left), the end-point option.
TEST(GraphicsLines, ShapesAndPatterns) {
  struct Case {
    const char* what;
    int k, x0, y0, x1, y1;
    const char* pixels;  // columns 0-9, rows 190-199
  } cases[] = {
      {"shallow", 5, 0, 0, 18, 8,
       "..........\n..........\n..........\n..........\n..........\n..........\n"
       "..........\n.......111\n...1111...\n111.......\n"},
      {"steep", 5, 0, 0, 4, 36,
       "..1.......\n..1.......\n..1.......\n.1........\n.1........\n.1........\n"
       ".1........\n1.........\n1.........\n1.........\n"},
      {"dotted", 21, 0, 0, 18, 0,
       "..........\n..........\n..........\n..........\n..........\n..........\n"
       "..........\n..........\n..........\n1.1.1.1.1.\n"},
      {"dotted leftwards", 21, 18, 0, 0, 0,
       "..........\n..........\n..........\n..........\n..........\n..........\n"
       "..........\n..........\n..........\n.1.1.1.1.1\n"},
      {"dashed", 37, 0, 0, 18, 0,
       "..........\n..........\n..........\n..........\n..........\n..........\n"
       "..........\n..........\n..........\n111.111.11\n"},
      {"dash-dot", 53, 0, 0, 18, 0,
       "..........\n..........\n..........\n..........\n..........\n..........\n"
       "..........\n..........\n..........\n111..1..11\n"},
      {"dash-dot leftwards", 53, 18, 0, 0, 0,
       "..........\n..........\n..........\n..........\n..........\n..........\n"
       "..........\n..........\n..........\n..1..111..\n"},
  };
  // The same geometry in the interleaved two-colour mode and the planar
  // 640 x 200 one.
  for (int m : {0, 8}) {
    for (const Case& c : cases) {
      test::start_machine("P");
      mode(m);
      gcol(0, 1);
      move(c.x0, c.y0);
      plot(c.k, c.x1, c.y1);
      EXPECT_EQ(picture(0, 190, 9, 199), c.pixels) << c.what << " mode " << m;
    }
  }
}

// With exclusive-or, PLOT 13 leaves out its end point, so a polyline of
// such lines draws every joint once.
TEST(GraphicsLines, EndPointOptionWithExclusiveOr) {
  test::start_machine("P");
  mode(0);
  gcol(3, 1);
  move(0, 0);
  plot(13, 20, 0);
  plot(13, 20, 40);
  EXPECT_EQ(pixel(0, 199), 1);
  EXPECT_EQ(pixel(10, 199), 1);   // B, drawn once
  EXPECT_EQ(pixel(10, 189), 0);   // D, not set
  EXPECT_EQ(pixel(10, 190), 1);
  EXPECT_EQ(count_set(640, 200), 10u + 10u);
}

// Clipped lines keep inside the window and draw what the whole line draws
// there, give or take the few pixels by which the clipped line (the exact
// line between the crossings) and the whole line's rounding differ; a
// line wholly outside draws nothing but still becomes the current point.
TEST(GraphicsLines, Clipping) {
  struct Case {
    int x0, y0, x1, y1;
  } cases[] = {
      {0, 300, 1279, 300},    // through both side edges
      {300, 0, 300, 799},     // through top and bottom
      {300, 300, 1000, 300},  // from inside out
      {1000, 350, 300, 250},  // from outside in, leftwards
      {150, 350, 450, 150},   // both ends outside on different sides
      {0, 236, 320, 0},       // both outside on different sides, missing it
      {0, 0, 1279, 100},      // wholly below
      {0, 100, 100, 100},     // wholly left
  };
  for (const Case& c : cases) {
    test::start_machine("P");
    mode(0);
    move(c.x0, c.y0);
    draw(c.x1, c.y1);
    unsigned whole = 0;  // pixels of the unclipped line inside rows 100-149, columns 100-199
    for (unsigned r = 100; r <= 149; ++r)
      for (unsigned col = 100; col <= 199; ++col) whole += pixel(col, r) != 0;
    vdu({16});
    window(200, 200, 399, 399);
    move(c.x0, c.y0);
    draw(c.x1, c.y1);
    unsigned inside = 0;
    for (unsigned r = 100; r <= 149; ++r)
      for (unsigned col = 100; col <= 199; ++col) inside += pixel(col, r) != 0;
    EXPECT_EQ(count_set(640, 200), inside) << c.x0 << "," << c.y0;
    EXPECT_NEAR(inside, whole, 3) << c.x0 << "," << c.y0;
    EXPECT_EQ(cur().x, to_device(int16_t(c.x1), int16_t(c.y1)).x);
    EXPECT_EQ(cur().y, to_device(int16_t(c.x1), int16_t(c.y1)).y);
  }
  // The crossings are found to the pixel: a horizontal line spans the window.
  move(0, 300);
  draw(1279, 300);
  EXPECT_EQ(pixel(100, 124), 1);
  EXPECT_EQ(pixel(199, 124), 1);
  EXPECT_EQ(pixel(99, 124), 0);
  EXPECT_EQ(pixel(200, 124), 0);
}

// The horizontal fills: the run found around or right of P3, the points
// set to its ends, nothing drawn for an empty run or a move.
TEST(GraphicsFills, HorizontalRunsInEveryFormat) {
  for (int m : {0, 1, 9, 18}) {
    test::start_machine("P");
    mode(m);
    // Foreground walls at pixel columns 13 and 51 on the row of logical y 400.
    const int unit = m == 1 || m == 9 ? 4 : 2;  // logical x per pixel
    gcol(0, 1);
    plot(69, 13 * unit, 400);
    plot(69, 51 * unit, 400);
    const DevicePoint seed = to_device(int16_t(30 * unit), 400);
    const unsigned row = pixel_row(seed.y);

    plot(77, 30 * unit, 400);  // background run between the walls
    EXPECT_EQ(pixel_column(prev().x), 14u) << m;
    EXPECT_EQ(pixel_column(cur().x), 50u) << m;
    EXPECT_NE(pixel(14, row), 0) << m;
    EXPECT_NE(pixel(50, row), 0) << m;
    EXPECT_EQ(pixel(13, row + 1), 0) << m;

    plot(125, 14 * unit, 400);  // foreground run rightwards: 14 to 51
    EXPECT_EQ(pixel_column(prev().x), 14u) << m;
    EXPECT_EQ(pixel_column(cur().x), 51u) << m;

    gcol(0, 0);
    plot(76, 52 * unit, 400);  // a move: the background run right of the wall
    EXPECT_EQ(pixel_column(prev().x), 52u) << m;
    EXPECT_EQ(pixel_column(cur().x), m == 1 || m == 9 ? 319u : 639u) << m;
    EXPECT_EQ(cur().y, seed.y);

    plot(93, 20 * unit, 400);  // non-background run rightwards: 20 to 51, drawn in 0
    EXPECT_EQ(pixel_column(cur().x), 51u) << m;
    EXPECT_EQ(pixel(20, row), 0) << m;
    EXPECT_NE(pixel(19, row), 0) << m;

    gcol(0, 1);
    plot(77, 19 * unit, 400);  // on a pixel that is not background: empty
    EXPECT_EQ(pixel_column(prev().x), 20u) << m;
    EXPECT_EQ(pixel_column(cur().x), 18u) << m;
    EXPECT_EQ(pixel(20, row), 0) << m;
  }
}

// PLOT 77 inside a rectangle outline, then a triangle from the run's ends:
// the fills hand their points on.
TEST(GraphicsFills, RunEndsFeedTheNextShape) {
  test::start_machine("P");
  mode(0);
  gcol(0, 1);
  move(100, 100);
  draw(300, 100);
  draw(300, 300);
  draw(100, 300);
  draw(100, 100);
  plot(77, 200, 200);
  EXPECT_EQ(pixel_column(prev().x), 51u);
  EXPECT_EQ(pixel_column(cur().x), 149u);
  EXPECT_EQ(picture(48, 149, 52, 149), "..111\n");
  EXPECT_EQ(picture(148, 149, 152, 149), "111..\n");
  plot(85, 200, 250);
  EXPECT_EQ(pixel(100, 137), 1);
  EXPECT_EQ(pixel(100, 136), 0);
}

// Triangles fill completely, bottom row included, with a flat top or
// bottom; the parallelogram fills its four-sided figure.
TEST(GraphicsFills, TrianglesAndParallelogram) {
  test::start_machine("P");
  mode(0);
  gcol(0, 1);
  move(0, 0);
  move(16, 0);
  plot(85, 8, 16);  // flat bottom, apex above
  EXPECT_EQ(picture(0, 195, 8, 199),
            "....1....\n...111...\n..11111..\n.1111111.\n111111111\n");
  test::start_machine("P");
  mode(0);
  gcol(0, 1);
  move(0, 16);
  move(16, 16);
  plot(85, 8, 0);  // flat top
  EXPECT_EQ(picture(0, 195, 8, 199),
            "111111111\n.1111111.\n..11111..\n...111...\n....1....\n");

  test::start_machine("P");
  mode(0);
  gcol(0, 1);
  move(100, 100);
  move(300, 100);
  plot(117, 400, 300);
  // Corners (100,100), (300,100), (400,300), (200,300): rows 174 to 124.
  EXPECT_EQ(pixel(50, 174), 1);
  EXPECT_EQ(pixel(150, 174), 1);
  EXPECT_EQ(pixel(151, 174), 0);
  EXPECT_EQ(pixel(49, 174), 0);
  EXPECT_EQ(pixel(100, 124), 1);
  EXPECT_EQ(pixel(200, 124), 1);
  EXPECT_EQ(pixel(99, 124), 0);
  EXPECT_EQ(pixel(100, 123), 0);
  EXPECT_EQ(pixel(125, 149), 1);  // the middle
  EXPECT_EQ(pixel(74, 149), 0);   // left of the slanted left side
  EXPECT_EQ(pixel(76, 149), 1);
  EXPECT_NEAR(count_set(640, 200), 51u * 101u, 51u);
}

// The flood fill fills the inside of a closed outline only, in every
// format; with the action leaving pixels fillable it ends in "No room",
// and Escape stops it.
TEST(GraphicsFills, FloodFill) {
  for (int m : {0, 1, 9, 18}) {
    test::start_machine("P");
    mode(m);
    gcol(0, 1);
    move(640, 400);
    plot(149, 840, 400);  // circle outline, radius 200 logical
    move(0, 0);
    draw(1279, 0);  // something outside to keep
    const unsigned before = count_set(raster_width(), raster_height());
    plot(133, 640, 400);
    EXPECT_EQ(point_value(640, 400), 1) << m;
    EXPECT_EQ(point_value(640, 560), 1) << m;
    EXPECT_EQ(point_value(500, 400), 1) << m;
    EXPECT_EQ(point_value(640, 620), 0) << m;  // outside the circle
    EXPECT_EQ(point_value(300, 400), 0) << m;
    EXPECT_GT(count_set(raster_width(), raster_height()), before) << m;
    EXPECT_NE(point_value(640, 0), 0) << m;
    // After the fill the points are on the seed's row.
    EXPECT_EQ(cur().y, to_device(640, 400).y);
    EXPECT_EQ(prev().y, to_device(640, 400).y);
  }
  test::start_machine("P");
  mode(0);
  gcol(0, 0);  // foreground = background
  const uint32_t sp = g_interp.stack.sp;
  try {
    plot(133, 640, 400);
    ADD_FAILURE() << "no error";
  } catch (const BasicError& e) {
    EXPECT_EQ(e.number, err::NO_ROOM);
  }
  EXPECT_EQ(g_interp.stack.sp, sp);

  test::start_machine("P");
  mode(0);
  test::test_host().keys.keys = {0x011B};
  gcol(0, 1);
  plot(133, 640, 400);
  EXPECT_TRUE(DATA[ws::OS_FLAGS] & osf::ESCAPE_PENDING);
  EXPECT_LT(count_set(640, 200), 640u * 200u / 2);
}

// Circles: the radius is even (5 device units give 4), the figure is
// symmetric about a point half a pixel left of and above the centre, and a
// filled circle drawn with exclusive-or touches each pixel once.
TEST(GraphicsCircles, RadiusSymmetryAndSingleCover) {
  test::start_machine("P");
  mode(18);  // square pixels, no halving
  gcol(0, 1);
  move(200, 200);  // pixel (100, 379)
  plot(149, 210, 200);
  // Radius 4: columns 95 to 104 and rows 374 to 383, about the corner
  // between pixels 99 and 100 and rows 378 and 379.
  EXPECT_EQ(picture(94, 373, 106, 384),
            ".............\n"
            "....1111.....\n"
            "..11....11...\n"
            "..1......1...\n"
            ".1........1..\n"
            ".1........1..\n"
            ".1........1..\n"
            ".1........1..\n"
            "..1......1...\n"
            "..11....11...\n"
            "....1111.....\n"
            ".............\n");

  for (int m : {0, 1, 9, 16, 18}) {
    test::start_machine("P");
    mode(m);
    gcol(0, 1);
    move(640, 400);
    plot(157, 900, 500);
    const std::string set = picture(0, 0, 319, 199);
    test::start_machine("P");
    mode(m);
    gcol(3, 1);
    move(640, 400);
    plot(157, 900, 500);
    EXPECT_EQ(picture(0, 0, 319, 199), set) << m;
    // Left-right symmetry about the centre's pixel boundary.
    const DevicePoint c = to_device(640, 400);
    const unsigned cx = pixel_column(c.x), cy = pixel_row(c.y);
    for (unsigned d = 0; d < 60; ++d) EXPECT_EQ(pixel(cx + d, cy), pixel(cx - 1 - d, cy)) << m << " " << d;
  }
}

// The outline in the modes with halved rows plots each row's pixels once
// and leaves no gap on the circle's steep sides.
TEST(GraphicsCircles, OutlineWithHalvedRowsIsClosed) {
  test::start_machine("P");
  mode(0);
  gcol(3, 1);
  move(640, 400);
  plot(149, 840, 400);  // radius 100 pixels across, 50 rows
  const DevicePoint c = to_device(640, 400);
  const unsigned cx = pixel_column(c.x), cy = pixel_row(c.y);
  // Every row of the circle has a pixel on each side (exclusive-or would
  // have cleared doubly drawn ones).
  for (unsigned r = cy - 50; r <= cy + 49; ++r) {
    bool left = false, right = false;
    for (unsigned col = cx - 110; col < cx; ++col) left |= pixel(col, r) != 0;
    for (unsigned col = cx; col < cx + 110; ++col) right |= pixel(col, r) != 0;
    EXPECT_TRUE(left && right) << r;
  }
}

// Characters at the graphics cursor: drawn with the action, transparently;
// exclusive-or twice restores; clipped at the window's edge; the cursor
// wraps after a window's width of cells and the delete blanks a cell.
TEST(GraphicsText, CharactersAtTheGraphicsCursor) {
  test::start_machine("P");
  mode(0);
  vdu({5});
  move(0, 799);
  text("A");
  EXPECT_EQ(picture(0, 0, 7, 7),
            ".1111...\n11..11..\n11..11..\n111111..\n11..11..\n11..11..\n11..11..\n........\n");
  EXPECT_EQ(cur().x, DEVICE_BIAS + 8);
  // Transparent: a second character over it keeps the first's pixels.
  move(0, 799);
  text("_");
  EXPECT_EQ(pixel(1, 0), 1);

  test::start_machine("P");
  mode(1);
  gcol(0, 2);
  move(0, 0);
  plot(101, 1279, 799);
  gcol(3, 1);
  vdu({5});
  move(100, 500);  // pixel 25, row 74
  text("A");
  EXPECT_EQ(pixel(26, 74), 3);  // logical 2 exclusive-or 1
  EXPECT_EQ(pixel(25, 74), 1);
  move(100, 500);
  text("A");
  for (unsigned r = 0; r < 200; ++r)
    for (unsigned c = 0; c < 320; ++c) ASSERT_EQ(pixel(c, r), 1) << c << "," << r;  // logical 2

  // Eighty characters fill a row of a 640-wide window and wrap to the left
  // edge eight rows lower.
  test::start_machine("P");
  mode(0);
  vdu({5});
  move(0, 799);
  for (int i = 0; i < 80; ++i) text("W");
  EXPECT_EQ(cur().x, DEVICE_BIAS);
  EXPECT_EQ(cur().y, DEVICE_BIAS + 8);

  // A cell across the window's right edge is drawn in part; one wholly
  // outside is skipped and the cursor just moves a cell right.
  vdu({16});
  window(0, 0, 19, 799);  // columns 0-9
  move(8, 799);           // column 4: the cell spans 4-11
  vdu({27, 8});           // glyph 8: its top row is solid
  EXPECT_EQ(picture(0, 0, 11, 0), "....111111..\n");
  move(1000, 799);
  const uint16_t x = cur().x;
  text("A");
  EXPECT_EQ(cur().x, x + 8);
}

TEST(GraphicsText, DeleteShapesAndModes) {
  test::start_machine("P");
  mode(0);
  vdu({5});
  move(0, 799);
  text("AB");
  vdu({127});  // blanks B's cell in the background (action set, colour 0)
  EXPECT_EQ(picture(8, 0, 15, 7), std::string(8, '.') + "\n" + std::string(8, '.') + "\n" +
                                      std::string(8, '.') + "\n" + std::string(8, '.') + "\n" +
                                      std::string(8, '.') + "\n" + std::string(8, '.') + "\n" +
                                      std::string(8, '.') + "\n" + std::string(8, '.') + "\n");
  EXPECT_EQ(cur().x, DEVICE_BIAS + 8);
  EXPECT_EQ(pixel(1, 0), 1);  // A stays

  vdu({27, 127});  // the house shape, not a delete
  EXPECT_EQ(picture(8, 0, 15, 7), "........\n...1....\n..111...\n.11.11..\n11...11.\n11...11.\n1111111.\n........\n");

  vdu({128});  // not defined: blank
  EXPECT_EQ(cur().x, DEVICE_BIAS + 24);
  EXPECT_EQ(count_set(640, 8), 30u + 23u);  // A and the house
  vdu({23, 128, 0xFF, 0x81, 0x81, 0x81, 0x81, 0x81, 0x81, 0xFF, 128});
  EXPECT_EQ(picture(24, 0, 31, 1), "11111111\n1......1\n");

  // Cursor movements wrap inside the graphics window.
  vdu({30});
  EXPECT_EQ(cur().x, DEVICE_BIAS);
  vdu({8});
  EXPECT_EQ(cur().x, DEVICE_BIAS + 632);
  EXPECT_EQ(cur().y, DEVICE_BIAS + 192);
  vdu({10});
  EXPECT_EQ(cur().y, DEVICE_BIAS);
  vdu({11});
  EXPECT_EQ(cur().y, DEVICE_BIAS + 192);
  vdu({13});
  EXPECT_EQ(cur().x, DEVICE_BIAS);

  // In a text mode VDU 5 is ignored, and so are GCOL and PLOT.
  test::start_machine("P");
  mode(3);
  vdu({5});
  EXPECT_FALSE(DATA[ws::OS_FLAGS] & osf::VDU5);
  const uint16_t fg = ld16(ws::GCOL_FG_PLOT);
  const DevicePoint at = cur();
  gcol(3, 2);
  move(100, 100);
  EXPECT_EQ(ld16(ws::GCOL_FG_PLOT), fg);
  EXPECT_EQ(cur().x, at.x);
  EXPECT_EQ(cur().y, at.y);
}

// Drawing speed: a full-screen CLG and a full-screen rectangle in the
// 640 x 480 mode take well under a millisecond each (a byte at a time).
TEST(GraphicsSpeed, WholeScreenSpans) {
  test::start_machine("P");
  mode(18);
  gcol(3, 128 + 5);
  gcol(3, 6);
  using clock = std::chrono::steady_clock;
  const int runs = 50;
  auto t0 = clock::now();
  for (int i = 0; i < runs; ++i) vdu({16});
  auto t1 = clock::now();
  for (int i = 0; i < runs; ++i) {
    move(0, 0);
    plot(101, 1279, 959);
  }
  auto t2 = clock::now();
  for (int i = 0; i < runs; ++i) {
    move(0, 0);
    draw(1279, 959);
    draw(1279, 0);
  }
  auto t3 = clock::now();
  gcol(0, 128);
  gcol(0, 1);
  vdu({16});
  auto t4 = clock::now();
  plot(133, 640, 480);  // the whole screen, a run per row
  auto t5 = clock::now();
  const double clg_us = std::chrono::duration<double, std::micro>(t1 - t0).count() / runs;
  const double rect_us = std::chrono::duration<double, std::micro>(t2 - t1).count() / runs;
  const double line_ns = std::chrono::duration<double, std::nano>(t3 - t2).count() / runs / (640 + 480);
  const double flood_us = std::chrono::duration<double, std::micro>(t5 - t4).count();
  std::printf("640 x 480: CLG %.0f us, rectangle %.0f us, lines %.1f ns a pixel, flood fill %.0f us\n", clg_us,
              rect_us, line_ns, flood_us);
  EXPECT_EQ(point_value(0, 0), 1);
  EXPECT_EQ(point_value(1279, 959), 1);
  EXPECT_LT(clg_us, 5000.0);  // loose: sanitizer builds run here too
  EXPECT_LT(rect_us, 5000.0);
}

}  // namespace
}  // namespace kry
