// The PC font: the rows the interpreter's 8 x 8 font must have, the
// complementary pair, blanks, box drawing and blocks that join across
// cells, and shapes that can be told apart.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "common/pc_font.h"

namespace kry {
namespace {

// Checks the bitmaps that pc_glyph_rows returns for a character code and a cell height, one byte
// per row with bit 7 as the leftmost pixel. Whole shapes are compared as strings of h rows, which
// can be cut or kept in a set; box drawing is checked by turning a pixel column into a mask. The
// heights here are even, which the half blocks and the two-row shade pattern rely on.
constexpr unsigned HEIGHTS[] = {8, 14, 16};

std::string shape(uint8_t code, unsigned h) {
  const uint8_t* r = pc_glyph_rows(code, h);
  // The explicit length keeps rows of 0x00, which would otherwise end the string at the first
  // blank row.
  return std::string(reinterpret_cast<const char*>(r), h);
}

bool blank(uint8_t code, unsigned h) { return shape(code, h) == std::string(h, '\0'); }

TEST(PcFont, EightRowShapesTheInterpreterReliesOn) {
  struct Want {
    uint8_t code;
    uint8_t rows[8];
  };
  const Want wants[] = {
      {1, {0x7E, 0x81, 0xA5, 0x81, 0xBD, 0x99, 0x81, 0x7E}},
      {7, {0x00, 0x00, 0x18, 0x3C, 0x3C, 0x18, 0x00, 0x00}},
      {8, {0xFF, 0xFF, 0xE7, 0xC3, 0xC3, 0xE7, 0xFF, 0xFF}},
      {'0', {0x78, 0xCC, 0xDC, 0xFC, 0xEC, 0xCC, 0x78, 0x00}},
      {'A', {0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0xCC, 0x00}},
      {'a', {0x00, 0x00, 0x78, 0x0C, 0x7C, 0xCC, 0x7C, 0x00}},
      {127, {0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0x00}},
  };
  for (const Want& w : wants)
    EXPECT_EQ(0, std::memcmp(pc_glyph_rows(w.code, 8), w.rows, 8)) << "code " << int(w.code);
}

// The XOR is 0xFF just when all eight pixels differ: a row 0x3C in code 7 needs 0xC3 in code 8.
TEST(PcFont, InverseGlyphsAreExactComplementsInEveryHeight) {
  for (unsigned h : HEIGHTS)
    for (auto [plain, inverse] : {std::pair{7, 8}, std::pair{9, 10}})
      for (unsigned r = 0; r < h; ++r)
        EXPECT_EQ(0xFF, pc_glyph_rows(uint8_t(plain), h)[r] ^ pc_glyph_rows(uint8_t(inverse), h)[r])
            << "height " << h << " row " << r << " code " << plain;
}

TEST(PcFont, OnlyTheSpacesAreBlankAndEveryShapeIsItsOwn) {
  for (unsigned h : HEIGHTS) {
    // Starts empty for each height, so a shape must be unique only within its own height. The
    // blanks stay out, since the second one would count as a repeat.
    std::set<std::string> seen;
    for (unsigned c = 0; c < 256; ++c) {
      const bool space = c == 0 || c == 32 || c == 255;
      EXPECT_EQ(space, blank(uint8_t(c), h)) << "height " << h << " code " << c;
      if (!space) {
        EXPECT_TRUE(seen.insert(shape(uint8_t(c), h)).second) << "height " << h << " code " << c << " repeats a shape";
      }
    }
  }
}

TEST(PcFont, OtherHeightsGetTheTallShapesAndFourteenRowsAreTheTallOnesTrimmed) {
  // Compares the pointers, not the rows: height 9 has to return the same table as 16.
  EXPECT_EQ(pc_glyph_rows('g', 16), pc_glyph_rows('g', 9));
  for (uint8_t c : {uint8_t('A'), uint8_t('g'), uint8_t(0x8E), uint8_t(8)})
    EXPECT_EQ(shape(c, 16).substr(1, 14), shape(c, 14)) << int(c);
  EXPECT_NE(shape('A', 16).substr(0, 8), shape('A', 8)) << "the tall shapes are drawn, not the short ones doubled";
}

// Box drawing: every edge a stroke reaches carries the same single or
// double profile in every shape, so neighbouring cells join.
uint8_t column(uint8_t code, unsigned h, unsigned r, unsigned x) { return pc_glyph_rows(code, h)[r] >> (7 - x) & 1; }
// Packs pixel column x, which need not be the leftmost, with row r at bit r.
uint32_t left_edge(uint8_t code, unsigned h, unsigned x) {
  uint32_t m = 0;
  for (unsigned r = 0; r < h; ++r) m |= uint32_t(column(code, h, r, x)) << r;
  return m;
}

TEST(PcFont, BoxDrawingStrokesMeetTheCellEdgesWithOneProfile) {
  for (unsigned h : HEIGHTS) {
    const unsigned c = h / 2;
    // For h = 8, c is 4: single is 0x18, rows 3 and 4, and dbl is 0x66, rows 1, 2, 5 and 6. For h
    // = 14 they are rows 6 and 7, and rows 4, 5, 8 and 9.
    const uint32_t single = 3u << (c - 1), dbl = 3u << (c - 3) | 3u << (c + 1);
    const std::set<uint32_t> side = {0, single, dbl};
    // 0x18 is columns 3 and 4, 0x66 columns 1, 2, 5 and 6; 0 means no stroke reaches the edge.
    const std::set<uint8_t> end = {0x00, 0x18, 0x66};
    for (unsigned code = 179; code <= 218; ++code) {
      const uint8_t* rows = pc_glyph_rows(uint8_t(code), h);
      EXPECT_TRUE(end.count(rows[0]) && end.count(rows[h - 1])) << "height " << h << " code " << code;
      EXPECT_TRUE(side.count(left_edge(uint8_t(code), h, 0)) && side.count(left_edge(uint8_t(code), h, 7)))
          << "height " << h << " code " << code;
    }
    // A few by name: ┼ single all round, ╬ double, ╤ double across and single down.
    EXPECT_EQ(0x18, pc_glyph_rows(197, h)[0]);
    EXPECT_EQ(single, left_edge(197, h, 0));
    EXPECT_EQ(0x66, pc_glyph_rows(206, h)[h - 1]);
    EXPECT_EQ(dbl, left_edge(206, h, 7));
    EXPECT_EQ(0x00, pc_glyph_rows(209, h)[0]);
    EXPECT_EQ(0x18, pc_glyph_rows(209, h)[h - 1]);
    EXPECT_EQ(dbl, left_edge(209, h, 0));
    // ═ and ║ run straight through.
    for (unsigned r = 0; r < h; ++r) EXPECT_EQ(0x66, pc_glyph_rows(186, h)[r]);
    EXPECT_EQ(dbl, left_edge(205, h, 3));
  }
}

TEST(PcFont, BlocksFillTheirPartOfTheCellAndShadesTileAcrossCells) {
  for (unsigned h : HEIGHTS)
    for (unsigned r = 0; r < h; ++r) {
      EXPECT_EQ(0xFF, pc_glyph_rows(219, h)[r]);
      EXPECT_EQ(r < h / 2 ? 0x00 : 0xFF, pc_glyph_rows(220, h)[r]);
      EXPECT_EQ(0xF0, pc_glyph_rows(221, h)[r]);
      EXPECT_EQ(0x0F, pc_glyph_rows(222, h)[r]);
      EXPECT_EQ(r < h / 2 ? 0xFF : 0x00, pc_glyph_rows(223, h)[r]);
      // The comparison wraps at the cell's end: for h = 14, row 13 is checked against row 1.
      for (uint8_t s : {176, 177, 178})  // the pattern continues into the cell below
        EXPECT_EQ(pc_glyph_rows(s, h)[(r + 2) % h], pc_glyph_rows(s, h)[r]);
    }
}

}  // namespace
}  // namespace kry
