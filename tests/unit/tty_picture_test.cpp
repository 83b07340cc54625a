// The picture of a graphics screen on a terminal: the scale and place that
// fit a terminal, the smallest terminal a raster needs, and the colour of
// each half block.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "host/tty_picture.h"

namespace kry::host {
namespace {

TEST(TtyPicture, TheLargestScaleThatFitsCentred) {
  struct Case {
    unsigned width, height, term_columns, term_rows;
    uint16_t step_x, step_y, columns, rows, left, top;
  } cases[] = {
      {320, 200, 80, 25, 4, 4, 80, 25, 0, 0},      // exactly
      {320, 200, 80, 24, 5, 5, 64, 20, 8, 2},      // a row short: the next step, centred
      {320, 200, 320, 100, 1, 1, 320, 100, 0, 0},  // a pixel a half block, no larger
      {320, 200, 1000, 400, 1, 1, 320, 100, 340, 150},
      // Pixels twice as tall as wide: half as many pixel rows a half block.
      {640, 200, 80, 25, 8, 4, 80, 25, 0, 0},
      {640, 200, 200, 60, 4, 2, 160, 50, 20, 5},
      {640, 200, 1000, 400, 2, 1, 320, 100, 340, 150},
      // Steps that do not divide the raster: the last block is a part.
      {640, 350, 80, 25, 8, 8, 80, 22, 0, 1},      // 43.75 half rows
      {640, 480, 80, 25, 10, 10, 64, 24, 8, 0},
      {640, 480, 400, 300, 2, 2, 320, 120, 40, 90},
      {640, 350, 40, 11, 16, 16, 40, 11, 0, 0},    // the smallest picture
  };
  for (const Case& c : cases) {
    PictureFit f;
    unsigned need_columns = 0, need_rows = 0;
    ASSERT_TRUE(fit_picture(c.width, c.height, c.term_columns, c.term_rows, f, need_columns, need_rows))
        << c.width << "x" << c.height << " on " << c.term_columns << "x" << c.term_rows;
    EXPECT_EQ(f.step_x, c.step_x) << c.width << "x" << c.height << " on " << c.term_columns;
    EXPECT_EQ(f.step_y, c.step_y) << c.width << "x" << c.height << " on " << c.term_columns;
    EXPECT_EQ(f.columns, c.columns) << c.width << "x" << c.height << " on " << c.term_columns;
    EXPECT_EQ(f.rows, c.rows) << c.width << "x" << c.height << " on " << c.term_columns;
    EXPECT_EQ(f.left, c.left) << c.width << "x" << c.height << " on " << c.term_columns;
    EXPECT_EQ(f.top, c.top) << c.width << "x" << c.height << " on " << c.term_columns;
  }
}

TEST(TtyPicture, ATerminalTooSmallForTheSmallestPicture) {
  struct Case {
    unsigned width, height, term_columns, term_rows, need_columns, need_rows;
  } cases[] = {
      {320, 200, 39, 40, 40, 13},
      {320, 200, 100, 12, 40, 13},
      {640, 200, 39, 13, 40, 13},
      {640, 350, 40, 10, 40, 11},
      {640, 480, 80, 14, 40, 15},
  };
  for (const Case& c : cases) {
    PictureFit f;
    unsigned need_columns = 0, need_rows = 0;
    EXPECT_FALSE(fit_picture(c.width, c.height, c.term_columns, c.term_rows, f, need_columns, need_rows));
    EXPECT_EQ(need_columns, c.need_columns) << c.width << "x" << c.height;
    EXPECT_EQ(need_rows, c.need_rows) << c.width << "x" << c.height;
  }
}

// A raster drawn from rows of hex digits, one a pixel.
struct Raster {
  ScreenView view;
  std::vector<uint8_t> pixels;
  Raster(std::initializer_list<const char*> rows) {
    view.graphics = true;
    view.width = uint16_t(std::strlen(*rows.begin()));
    view.height = uint16_t(rows.size());
    for (const char* r : rows)
      for (const char* p = r; *p; ++p) pixels.push_back(uint8_t(*p <= '9' ? *p - '0' : *p - 'a' + 10));
    view.pixels = pixels.data();
  }
};

std::vector<uint8_t> blocks(const Raster& r, uint16_t step, unsigned half_row) {
  PictureFit f;
  f.step_x = f.step_y = step;
  f.columns = uint16_t((r.view.width + step - 1) / step);
  std::vector<uint8_t> out(f.columns);
  block_row(r.view, f, raster_background(r.view), half_row, out.data());
  return out;
}

TEST(TtyPicture, EachBlockTheMostFrequentColourOtherThanTheBackground) {
  const Raster r({
      "1000" "0000" "2233" "0550" "7777",
      "0000" "0000" "2233" "0000" "7777",
      "0000" "0000" "3322" "0000" "7777",
      "0000" "4000" "3322" "0000" "7777",
  });
  EXPECT_EQ(raster_background(r.view), 0);
  // A single pixel is the block's colour; a block of background alone is
  // background; where colours tie, the lowest; a line one pixel thin on
  // the background stays.
  EXPECT_EQ(blocks(r, 4, 0), (std::vector<uint8_t>{1, 4, 2, 5, 7}));
  // At step 2: the blocks of the first two rows, then of the next two.
  EXPECT_EQ(blocks(r, 2, 0), (std::vector<uint8_t>{1, 0, 0, 0, 2, 3, 5, 5, 7, 7}));
  EXPECT_EQ(blocks(r, 2, 1), (std::vector<uint8_t>{0, 0, 4, 0, 3, 2, 0, 0, 7, 7}));
  // Below the raster: the border.
  EXPECT_EQ(blocks(r, 4, 1), std::vector<uint8_t>(5, BORDER_BLOCK));
  // A step that does not divide the raster: the last block is what is left.
  EXPECT_EQ(blocks(r, 3, 1), (std::vector<uint8_t>{0, 4, 3, 2, 0, 7, 7}));

  // The background is the screen's most frequent colour, whichever it is:
  // a line of 0 on a screen of 6 shows.
  const Raster blue({"6666", "6066", "6666", "6666"});
  EXPECT_EQ(raster_background(blue.view), 6);
  EXPECT_EQ(blocks(blue, 4, 0), std::vector<uint8_t>{0});
}

}  // namespace
}  // namespace kry::host
