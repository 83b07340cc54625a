// The screen renderer on small made-up views: colours from the attribute,
// the blink bit, the monochrome underline, 40 columns, the cursor option,
// graphics pixels, and a raster that cannot be shown yet.
#include <gtest/gtest.h>

#include <vector>

#include "common/pc_font.h"
#include "host/screen_render.h"

namespace kry::host {
namespace {

// Builds small views in memory, passes them to render_screen and compares single RGB pixels of the
// resulting image with expected colours. TextScreen holds the cell bytes that its view points
// into; a test fills cells through put, adjusts view fields, then renders. Pixels are read back by
// at, which checks no bounds, so each test first asserts that rendering succeeded.
constexpr Rgb BLACK{0, 0, 0}, BLUE{0, 0, 170}, RED{170, 0, 0}, WHITE{255, 255, 255}, GREY{85, 85, 85};

struct TextScreen {
  ScreenView view;
  std::vector<uint8_t> cells;
  // Zeroed cells are code 0 with attribute 0, black on black, so a cell no test writes comes out
  // plain black. view.cells points into this vector: resizing it, or copying the struct, would
  // leave the pointer on the wrong buffer.
  TextScreen(uint8_t columns, uint8_t rows) : cells(size_t(columns) * rows * 2, 0) {
    view.columns = columns;
    view.rows = rows;
    view.cells = cells.data();
    view.colours[0] = BLACK;
    view.colours[1] = BLUE;
    view.colours[4] = RED;
    view.colours[7] = GREY;
    view.colours[15] = WHITE;
    view.colours[9] = Rgb{1, 2, 3};
  }
  void put(unsigned row, unsigned col, uint8_t ch, uint8_t attr) {
    // Two bytes a cell, character then attribute: row 3, column 2 of 40 columns is bytes 244 and
    // 245. The row comes first here, but shows takes the column first.
    cells[(row * view.columns + col) * 2] = ch;
    cells[(row * view.columns + col) * 2 + 1] = attr;
  }
};

Rgb at(const RgbImage& im, unsigned x, unsigned y) {
  const uint8_t* p = im.bytes.data() + (size_t(y) * im.width + x) * 3;
  return Rgb{p[0], p[1], p[2]};
}
bool same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

// Whether the cell at (col, row) shows `code` as `fg` on `bg`, row by row.
::testing::AssertionResult shows(const RgbImage& im, unsigned col, unsigned row, unsigned h, uint8_t code, Rgb fg, Rgb bg) {
  // One byte per glyph row, with bit 7 as the leftmost pixel.
  const uint8_t* g = pc_glyph_rows(code, h);
  for (unsigned y = 0; y < h; ++y)
    for (unsigned x = 0; x < 8; ++x)
      if (!same(at(im, col * 8 + x, row * h + y), g[y] & (0x80 >> x) ? fg : bg))
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << " of cell " << col << "," << row;
  return ::testing::AssertionSuccess();
}

TEST(ScreenRender, TextCellsTakeForegroundAndBackgroundFromTheAttribute) {
  TextScreen s(80, 25);
  s.put(0, 0, 'A', 0x1F);   // white on blue
  s.put(24, 79, 'g', 0x47); // grey on red, the last cell
  RgbImage im;
  ASSERT_TRUE(render_screen(s.view, im));
  EXPECT_EQ(640u, im.width);
  EXPECT_EQ(400u, im.height);
  EXPECT_EQ(640u * 400 * 3, im.bytes.size());
  EXPECT_TRUE(shows(im, 0, 0, 16, 'A', WHITE, BLUE));
  EXPECT_TRUE(shows(im, 79, 24, 16, 'g', GREY, RED));
  // Foreground equals background here, so this checks the cell's colour and not its glyph.
  EXPECT_TRUE(shows(im, 1, 0, 16, ' ', BLACK, BLACK));
}

TEST(ScreenRender, BlinkBitIsBackgroundIntensityOnlyWhenBlinkingIsOff) {
  TextScreen s(40, 25);
  // The high nibble is 9: with blinking on, its low three bits give background 1; with blinking
  // off, all four give 9.
  s.put(3, 2, 'x', 0x9F);  // blinking white on blue; without blinking, on colour 9
  RgbImage im;
  ASSERT_TRUE(render_screen(s.view, im));
  EXPECT_EQ(320u, im.width);
  EXPECT_TRUE(shows(im, 2, 3, 16, 'x', WHITE, BLUE)) << "a blinking character is shown";
  s.view.blink = false;
  ASSERT_TRUE(render_screen(s.view, im));
  EXPECT_TRUE(shows(im, 2, 3, 16, 'x', WHITE, (Rgb{1, 2, 3})));
}

TEST(ScreenRender, MonochromeForegroundOneUnderlinesTheLastRow) {
  TextScreen s(80, 25);
  s.view.monochrome = true;
  s.view.colours[9] = WHITE;
  // A space has no ink of its own, so colour in row 15 can only come from the underline, drawn in
  // the attribute's foreground.
  s.put(0, 0, ' ', 0x01);
  s.put(0, 1, ' ', 0x09);  // intense underline
  s.put(0, 2, ' ', 0x07);  // normal: no line
  RgbImage im;
  ASSERT_TRUE(render_screen(s.view, im));
  for (unsigned x = 0; x < 8; ++x) {
    EXPECT_TRUE(same(at(im, x, 15), BLUE));
    EXPECT_TRUE(same(at(im, x, 14), BLACK));
    EXPECT_TRUE(same(at(im, 8 + x, 15), WHITE));
    EXPECT_TRUE(same(at(im, 16 + x, 15), BLACK));
  }
  s.view.monochrome = false;
  ASSERT_TRUE(render_screen(s.view, im));
  EXPECT_TRUE(same(at(im, 0, 15), BLACK)) << "colour adapters do not underline";
}

TEST(ScreenRender, CursorIsDrawnOnlyWhenAskedAndVisible) {
  TextScreen s(80, 25);
  s.put(5, 10, ' ', 0x04);
  s.view.cursor_row = 5;
  s.view.cursor_column = 10;
  s.view.cursor_start = 14;
  s.view.cursor_end = 15;
  RgbImage im;
  ASSERT_TRUE(render_screen(s.view, im));
  // Column 10 starts at x = 80, and the last line of row 5 is y = 95.
  EXPECT_TRUE(same(at(im, 80, 5 * 16 + 15), BLACK)) << "screenshots leave the cursor out";
  ASSERT_TRUE(render_screen(s.view, im, true));
  for (unsigned y = 0; y < 16; ++y)
    for (unsigned x = 0; x < 8; ++x)
      EXPECT_TRUE(same(at(im, 80 + x, 5 * 16 + y), y >= 14 ? RED : BLACK)) << x << "," << y;
  s.view.cursor_start = 20;  // start below end: no cursor
  ASSERT_TRUE(render_screen(s.view, im, true));
  EXPECT_TRUE(same(at(im, 80, 5 * 16 + 15), BLACK));
  s.view.cursor_start = 0;
  s.view.cursor_visible = false;
  ASSERT_TRUE(render_screen(s.view, im, true));
  EXPECT_TRUE(same(at(im, 80, 5 * 16 + 15), BLACK));
}

TEST(ScreenRender, GraphicsPixelsTakeTheirColoursAndAMissingRasterIsRefused) {
  // One byte per pixel, holding a palette index.
  std::vector<uint8_t> pixels(320 * 200, 0);
  pixels[0] = 15;
  pixels[199 * 320 + 319] = 4;
  ScreenView v;
  v.graphics = true;
  v.columns = 40;
  v.cell_height = 8;
  v.width = 320;
  v.height = 200;
  v.colours[4] = RED;
  v.colours[15] = WHITE;
  RgbImage im;
  EXPECT_FALSE(render_screen(v, im)) << "no raster yet";
  EXPECT_EQ(0u, im.width);
  v.pixels = pixels.data();
  ASSERT_TRUE(render_screen(v, im));
  EXPECT_EQ(320u, im.width);
  EXPECT_EQ(200u, im.height);
  EXPECT_TRUE(same(at(im, 0, 0), WHITE));
  // Index 0 was never set in this view, so this relies on its default colour being black.
  EXPECT_TRUE(same(at(im, 1, 0), BLACK));
  EXPECT_TRUE(same(at(im, 319, 199), RED));
}

}  // namespace
}  // namespace kry::host
