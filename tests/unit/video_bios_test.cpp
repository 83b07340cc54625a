// The emulated display adapter and the BIOS video service: modes and what
// they report, the cells in emulated memory, cursors per page, scrolling,
// the CRT controller's cursor registers, the palette and colour registers;
// in the graphics modes characters drawn and read back, pixels, scrolling
// of the planes, the user-font vector.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "common/pc_font.h"
#include "pc/bios/vga_planes.h"
#include "pc/bios/video.h"
#include "pc/display/screen_view.h"
#include "pc/machine.h"
#include "pc/memory.h"

namespace kry {
namespace {

class VideoBios : public ::testing::Test {
 protected:
  void SetUp() override { pc_reset(); }

};

uint16_t cell(uint8_t page, uint8_t row, uint8_t column) { return rd16(video_cell_address(page, row, column)); }
// Every cell of page 0 gets its own character ('A' + row) and attribute
// (the column), so that a moved cell shows where it came from.
uint16_t distinct(uint8_t row, uint8_t column) { return uint16_t(('A' + row) | column << 8); }
void fill_distinct() {
  for (uint8_t r = 0; r < 25; ++r)
    for (uint8_t c = 0; c < 80; ++c) wr16(video_cell_address(0, r, c), distinct(r, c));
}

// Inverting the first byte of the mode's memory reads back inverted.
bool responds(uint16_t segment) {
  const uint32_t a = seg_phys(segment, 0);
  const uint8_t was = rd8(a);
  wr8(a, uint8_t(~was));
  const bool changed = rd8(a) == uint8_t(~was);
  wr8(a, was);
  return changed;
}

TEST_F(VideoBios, PowerOnIsMode3WithAClearedScreenAndTheUnderlineCursor) {
  const VideoState s = bios_video_state();
  EXPECT_EQ(s.mode, 3);
  EXPECT_EQ(s.columns, 80);
  EXPECT_EQ(s.page, 0);
  EXPECT_EQ(rd16(0xB8000), 0x0720);
  EXPECT_EQ(rd16(0xB8000 + 0x8000 - 2), 0x0720);  // the last cell of page 7
  const CursorInfo c = bios_get_cursor_pos(0);
  EXPECT_EQ(c.row, 0);
  EXPECT_EQ(c.column, 0);
  EXPECT_EQ(c.start, 6);
  EXPECT_EQ(c.end, 7);
}

TEST_F(VideoBios, EveryModeReportsItsGridAndClearsItsMemory) {
  struct Case {
    uint8_t mode, columns, rows;
    uint16_t segment;
    bool text;
    uint32_t bytes;
  };
  const Case cases[] = {
      {0x00, 40, 25, 0xB800, true, 0x8000},   {0x01, 40, 25, 0xB800, true, 0x8000},
      {0x02, 80, 25, 0xB800, true, 0x8000},   {0x03, 80, 25, 0xB800, true, 0x8000},
      {0x04, 40, 25, 0xB800, false, 0x8000},  {0x05, 40, 25, 0xB800, false, 0x8000},
      {0x06, 80, 25, 0xB800, false, 0x8000},  {0x07, 80, 25, 0xB000, true, 0x8000},
      {0x0D, 40, 25, 0xA000, false, 0x10000}, {0x0E, 80, 25, 0xA000, false, 0x10000},
      {0x0F, 80, 25, 0xA000, false, 0x10000}, {0x10, 80, 25, 0xA000, false, 0x10000},
      {0x11, 80, 30, 0xA000, false, 0x10000}, {0x12, 80, 30, 0xA000, false, 0x10000},
  };
  for (const Case& c : cases) {
    const uint32_t base = seg_phys(c.segment, 0);
    const bool planar = c.segment == 0xA000;
    fill_memory(base, 0x5A, c.bytes);
    wr8(base + c.bytes, 0x5A);  // just past the mode's memory
    std::fill(g_vga.words, g_vga.words + vga::PLANE_BYTES, 0x5A5A5A5Au);
    bios_video_set_mode(c.mode);
    const VideoState s = bios_video_state();
    EXPECT_EQ(s.mode, c.mode);
    EXPECT_EQ(s.columns, c.columns) << int(c.mode);
    EXPECT_EQ(s.page, 0) << int(c.mode);
    EXPECT_EQ(video_adapter().mode->rows, c.rows) << int(c.mode);
    EXPECT_TRUE(responds(c.segment)) << int(c.mode);
    if (planar) {
      // the planes are the mode's memory; the flat window is left alone
      EXPECT_TRUE(std::all_of(g_vga.words, g_vga.words + vga::PLANE_BYTES, [](uint32_t w) { return w == 0; }))
          << int(c.mode);
      EXPECT_EQ(rd16(base + c.bytes - 2), 0x5A5A) << int(c.mode);
      continue;
    }
    const uint16_t blank = c.text ? 0x0720 : 0x0000;
    EXPECT_EQ(rd16(base), blank) << int(c.mode);
    EXPECT_EQ(rd16(base + c.bytes - 2), blank) << int(c.mode);
    EXPECT_EQ(rd8(base + c.bytes), 0x5A) << int(c.mode);
  }
}

TEST_F(VideoBios, ModeNumberWithBit7KeepsTheMemory) {
  wr16(0xB8000, 0x1E41);
  bios_set_cursor_pos(0, 3, 4);
  bios_video_set_mode(0x81);
  EXPECT_EQ(bios_video_state().mode, 1);
  EXPECT_EQ(rd16(0xB8000), 0x1E41);
  EXPECT_EQ(bios_get_cursor_pos(0).row, 0);  // cursors are homed all the same
}

TEST_F(VideoBios, UnknownModeLeavesModeAndScreenAsTheyWere) {
  bios_video_set_mode(0x01);
  wr16(0xB8000, 0x1E41);
  for (uint8_t m : {0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x13, 0x7F, 0x88}) {
    bios_video_set_mode(m);
    EXPECT_EQ(bios_video_state().mode, 1) << int(m);
    EXPECT_EQ(bios_video_state().columns, 40) << int(m);
  }
  EXPECT_EQ(rd16(0xB8000), 0x1E41);
}

TEST_F(VideoBios, EachPageKeepsItsCursorAndAModeSetHomesThemAll) {
  bios_set_cursor_pos(0, 5, 10);
  bios_set_cursor_pos(3, 24, 79);
  EXPECT_EQ(bios_get_cursor_pos(0).row, 5);
  EXPECT_EQ(bios_get_cursor_pos(0).column, 10);
  EXPECT_EQ(bios_get_cursor_pos(3).row, 24);
  EXPECT_EQ(bios_get_cursor_pos(3).column, 79);
  EXPECT_EQ(bios_get_cursor_pos(1).row, 0);
  bios_video_set_mode(0x03);
  for (uint8_t p = 0; p < 8; ++p) {
    EXPECT_EQ(bios_get_cursor_pos(p).row, 0) << int(p);
    EXPECT_EQ(bios_get_cursor_pos(p).column, 0) << int(p);
  }
}

TEST_F(VideoBios, CharactersLandInTheirPageAtTheCursorWhichStaysPut) {
  struct Case {
    uint8_t mode, page, row, column;
    uint32_t address;
  };
  const Case cases[] = {
      {0x03, 0, 0, 0, 0xB8000},
      {0x03, 1, 2, 3, 0xB8000 + 0x1000 + (2 * 80 + 3) * 2},
      {0x01, 1, 2, 3, 0xB8000 + 0x0800 + (2 * 40 + 3) * 2},
      {0x07, 2, 24, 79, 0xB0000 + 0x2000 + (24 * 80 + 79) * 2},
  };
  for (const Case& c : cases) {
    bios_video_set_mode(c.mode);
    bios_set_cursor_pos(c.page, c.row, c.column);
    bios_write_char_attr(c.page, 'K', 0x4E, 1);
    EXPECT_EQ(rd8(c.address), 'K') << int(c.mode);
    EXPECT_EQ(rd8(c.address + 1), 0x4E) << int(c.mode);
    const CharAttr got = bios_read_char_attr(c.page);
    EXPECT_EQ(got.ch, 'K');
    EXPECT_EQ(got.attr, 0x4E);
    EXPECT_EQ(bios_get_cursor_pos(c.page).column, c.column);
    EXPECT_EQ(bios_read_char_attr(uint8_t(c.page + 1)).ch, ' ') << "another page";
  }
}

TEST_F(VideoBios, RepeatedCharactersRunOnToTheNextRowAndStopAtThePageEnd) {
  bios_set_cursor_pos(0, 0, 78);
  bios_write_char_attr(0, 'x', 0x07, 3);
  EXPECT_EQ(cell(0, 0, 78), 0x0778);
  EXPECT_EQ(cell(0, 0, 79), 0x0778);
  EXPECT_EQ(cell(0, 1, 0), 0x0778);
  EXPECT_EQ(cell(0, 1, 1), 0x0720);
  bios_set_cursor_pos(0, 24, 79);
  bios_write_char_attr(0, 'y', 0x07, 10);
  EXPECT_EQ(cell(0, 24, 79), 0x0779);
  EXPECT_EQ(cell(1, 0, 0), 0x0720);
}

TEST_F(VideoBios, CharacterOnlyKeepsTheCellsAttributes) {
  bios_set_cursor_pos(0, 2, 2);
  bios_write_char_attr(0, 'a', 0x1E, 2);
  bios_write_char(0, 'b', 0x70, 1);
  EXPECT_EQ(cell(0, 2, 2), 0x1E62);
  EXPECT_EQ(cell(0, 2, 3), 0x1E61);
}

constexpr CellRect WINDOW{5, 10, 9, 19};  // rows 5 to 9, columns 10 to 19

// Scrolls the window of a screen of distinct cells and compares the cells
// in and around it with where each should have come from: a row of the
// window moved by shift, or a blank of attribute blank where no row is left.
void expect_scrolled(void (*scroll)(uint8_t, uint8_t, CellRect), uint8_t lines, int shift, uint8_t blank) {
  fill_distinct();
  scroll(lines, blank, WINDOW);
  for (int r = 4; r <= 10; ++r)
    for (uint8_t c = 9; c <= 20; ++c) {
      const bool inside = r >= 5 && r <= 9 && c >= 10 && c <= 19;
      const int from = r + shift;
      const uint16_t want = !inside                  ? distinct(uint8_t(r), c)
                            : from >= 5 && from <= 9 ? distinct(uint8_t(from), c)
                                                     : uint16_t(0x20 | blank << 8);
      EXPECT_EQ(cell(0, uint8_t(r), c), want) << r << "," << int(c);
    }
}

TEST_F(VideoBios, ScrollUpMovesTheWindowsRowsAndBlanksTheBottom) { expect_scrolled(bios_scroll_up, 2, 2, 0x1E); }

TEST_F(VideoBios, ScrollDownMovesTheWindowsRowsAndBlanksTheTop) { expect_scrolled(bios_scroll_down, 1, -1, 0x70); }

TEST_F(VideoBios, NoLinesOrAsManyAsTheWindowHasClearIt) {
  for (uint8_t lines : {0, 5, 6, 200}) {
    fill_distinct();
    lines % 2 ? bios_scroll_down(lines, 0x17, WINDOW) : bios_scroll_up(lines, 0x17, WINDOW);
    EXPECT_EQ(cell(0, 5, 10), 0x1720) << int(lines);
    EXPECT_EQ(cell(0, 9, 19), 0x1720) << int(lines);
    EXPECT_EQ(cell(0, 9, 20), distinct(9, 20)) << int(lines);
    EXPECT_EQ(cell(0, 10, 10), distinct(10, 10)) << int(lines);
  }
}

TEST_F(VideoBios, ScrollActsOnTheActivePageAndStopsAtTheGridsEdge) {
  fill_distinct();
  bios_scroll_up(0, 0x07, CellRect{24, 70, 200, 200});
  EXPECT_EQ(cell(0, 24, 79), 0x0720);
  EXPECT_EQ(cell(0, 24, 69), distinct(24, 69));
  EXPECT_EQ(cell(1, 0, 0), 0x0720);  // nothing spilt into page 1
  wr16(video_cell_address(1, 0, 0), 0x0141);
  bios_scroll_up(1, 0x07, CellRect{0, 0, 24, 79});
  EXPECT_EQ(cell(1, 0, 0), 0x0141);
  EXPECT_EQ(cell(0, 0, 0), distinct(1, 0));
}

// The colour adapter's graphics modes scroll eight scan lines a row, even
// lines at 0xB8000 and odd ones at 0xBA000, a column being two bytes at
// 320 pixels and one at 640.
TEST_F(VideoBios, InterleavedGraphicsScrollWholeScanLinesOfTheCells) {
  auto line_byte = [](unsigned y, unsigned x) { return 0xB8000 + (y & 1) * 0x2000 + (y >> 1) * 80 + x; };
  auto pattern = [](unsigned y, unsigned x) { return uint8_t(y * 7 + x); };
  for (const auto& [mode, per_column] : {std::pair{0x04, 2u}, std::pair{0x06, 1u}}) {
    bios_video_set_mode(uint8_t(mode));
    for (unsigned y = 0; y < 200; ++y)
      for (unsigned x = 0; x < 80; ++x) wr8(line_byte(y, x), pattern(y, x));
    bios_scroll_up(1, 0xAA, CellRect{2, 5, 4, 9});  // rows 2 to 4, columns 5 to 9
    for (unsigned y = 8; y < 48; ++y)
      for (unsigned x = 0; x < 80; ++x) {
        const unsigned row = y / 8, column = x / per_column;
        const bool inside = row >= 2 && row <= 4 && column >= 5 && column <= 9;
        const uint8_t want = !inside ? pattern(y, x) : row < 4 ? pattern(y + 8, x) : 0xAA;
        ASSERT_EQ(rd8(line_byte(y, x)), want) << "mode " << mode << " line " << y << " byte " << x;
      }
  }
}

TEST_F(VideoBios, CrtControllerCursorRegistersSetTheCursorShape) {
  bios_crtc_write(crtc::COLOUR_INDEX, crtc::CURSOR_START);
  bios_crtc_write(crtc::COLOUR_DATA, 0x20 | 2);
  bios_crtc_write(crtc::COLOUR_INDEX, crtc::CURSOR_END);
  bios_crtc_write(crtc::COLOUR_DATA, 5);
  EXPECT_EQ(bios_get_cursor_pos(0).start, 0x22);
  EXPECT_EQ(bios_get_cursor_pos(0).end, 5);
  EXPECT_EQ(bios_crtc_read(crtc::COLOUR_DATA), 5);
  bios_set_cursor_shape(0, 7);  // the service writes the same registers
  bios_crtc_write(crtc::COLOUR_INDEX, crtc::CURSOR_START);
  EXPECT_EQ(bios_crtc_read(crtc::COLOUR_DATA), 0);
  // A register past the last changes nothing.
  bios_crtc_write(crtc::COLOUR_INDEX, 0x40);
  bios_crtc_write(crtc::COLOUR_DATA, 0x99);
  EXPECT_EQ(bios_crtc_read(crtc::COLOUR_DATA), 0xFF);
}

TEST_F(VideoBios, TheViewShowsTheCursorShapeInTheTallCellAndHidesItByBit5) {
  struct Case {
    uint8_t start, end, shown_start, shown_end;
  } cases[] = {{6, 7, 14, 15}, {0, 7, 0, 15}, {2, 5, 4, 13}, {10, 13, 10, 13}};
  for (const Case& c : cases) {
    bios_set_cursor_shape(c.start, c.end);
    const host::ScreenView& v = screen_view();
    EXPECT_TRUE(v.cursor_visible);
    EXPECT_EQ(v.cursor_start, c.shown_start) << int(c.start);
    EXPECT_EQ(v.cursor_end, c.shown_end) << int(c.end);
  }
  bios_set_cursor_shape(0x26, 7);
  EXPECT_FALSE(screen_view().cursor_visible);
}

TEST_F(VideoBios, MonochromeModeAnswersOnlyAtTheMonochromePorts) {
  bios_video_set_mode(0x07);
  EXPECT_EQ(bios_get_cursor_pos(0).start, 11);
  EXPECT_EQ(bios_get_cursor_pos(0).end, 12);
  bios_crtc_write(crtc::COLOUR_INDEX, crtc::CURSOR_START);
  bios_crtc_write(crtc::COLOUR_DATA, 0x20);
  EXPECT_EQ(bios_get_cursor_pos(0).start, 11);
  bios_crtc_write(crtc::MONO_INDEX, crtc::CURSOR_START);
  bios_crtc_write(crtc::MONO_DATA, 0x20);
  EXPECT_EQ(bios_get_cursor_pos(0).start, 0x20);
  bios_video_set_mode(0x07);
  EXPECT_EQ(bios_get_cursor_pos(0).start, 11);  // a mode set restores the shape
}

TEST_F(VideoBios, PaletteAndColourRegistersStartAtTheStandardColours) {
  const VideoAdapter& v = video_adapter();
  const uint8_t palette[16] = {0, 1, 2, 3, 4, 5, 0x14, 7, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(v.palette[i], palette[i]) << i;
  EXPECT_EQ(v.border, 0);
  struct Dac {
    uint8_t reg, r, g, b;
  };
  const Dac dacs[] = {{0x00, 0, 0, 0},    {0x01, 0, 0, 42},    {0x04, 42, 0, 0},   {0x14, 42, 21, 0},
                      {0x07, 42, 42, 42}, {0x38, 21, 21, 21},  {0x3C, 63, 21, 21}, {0x3F, 63, 63, 63},
                      {0x40, 0, 0, 0},    {0xFF, 0, 0, 0}};
  for (const Dac& d : dacs) {
    EXPECT_EQ(v.dac[d.reg].r, d.r) << int(d.reg);
    EXPECT_EQ(v.dac[d.reg].g, d.g) << int(d.reg);
    EXPECT_EQ(v.dac[d.reg].b, d.b) << int(d.reg);
  }
}

TEST_F(VideoBios, PaletteServicesSetRegistersUntilTheNextModeSet) {
  const VideoAdapter& v = video_adapter();
  bios_set_palette_register(0, 0x01);
  bios_set_palette_register(16, 0x3F);  // no such register
  bios_set_border(0x04);
  bios_set_dac_register(1, 63, 0xFF, 0);
  EXPECT_EQ(v.palette[0], 0x01);
  EXPECT_EQ(v.border, 0x04);
  EXPECT_EQ(v.dac[1].r, 63);
  EXPECT_EQ(v.dac[1].g, 63);
  EXPECT_EQ(v.dac[1].b, 0);

  uint8_t table[17];
  for (int i = 0; i < 17; ++i) table[i] = uint8_t(0x20 + i);
  const Far at{0x0100, DATA_SEG};
  copy_to_memory(at, table, sizeof table);
  bios_set_all_palette(at);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(v.palette[i], 0x20 + i) << i;
  EXPECT_EQ(v.border, 0x30);

  bios_video_set_mode(0x12);
  EXPECT_EQ(v.palette[0], 0);
  EXPECT_EQ(v.palette[15], 0x3F);
  EXPECT_EQ(v.border, 0);
  EXPECT_EQ(v.dac[1].r, 0);
  EXPECT_EQ(v.dac[1].b, 42);
}

TEST_F(VideoBios, ColourAdapterBackgroundAndPaletteSelect) {
  const VideoAdapter& v = video_adapter();
  bios_video_set_mode(0x04);
  EXPECT_EQ(v.palette[1], 0x13);  // palette 1, intense
  bios_set_cga_colour(1, 0);
  EXPECT_EQ(v.palette[1], 0x12);
  EXPECT_EQ(v.palette[2], 0x14);
  EXPECT_EQ(v.palette[3], 0x16);
  bios_set_cga_colour(0, 0x09);  // light blue background, palette not intense
  EXPECT_EQ(v.palette[0], 0x11);
  EXPECT_EQ(v.border, 0x11);
  EXPECT_EQ(v.palette[1], 0x02);
  bios_set_cga_colour(1, 1);
  EXPECT_EQ(v.palette[3], 0x07);

  bios_video_set_mode(0x06);
  bios_set_cga_colour(0, 0x0E);  // the two-colour mode's foreground
  EXPECT_EQ(v.palette[1], 0x16);
  EXPECT_EQ(v.border, 0);

  bios_video_set_mode(0x03);
  bios_set_cga_colour(0, 0x04);  // text modes: the border
  EXPECT_EQ(v.border, 0x04);
  EXPECT_EQ(v.palette[0], 0);
}

TEST_F(VideoBios, EnhancedAdapterAnswersAndTheBellIsCounted) {
  EXPECT_TRUE(bios_enhanced_adapter_present());
  EXPECT_NE(bios_enhanced_adapter_info().bl, 0x10);
  EXPECT_EQ(bios_enhanced_adapter_info().bh, 0);  // colour
  const uint32_t before = video_adapter().bells;
  bios_teletype_bell();
  bios_teletype_bell();
  EXPECT_EQ(video_adapter().bells, before + 2);
}

TEST_F(VideoBios, TheBiosDataAreaFollowsModeCursorsAndShape) {
  struct Case {
    uint8_t mode;
    uint16_t columns, page_bytes, crtc_port;
    uint8_t last_row;
    uint16_t char_height;
  };
  for (const Case& c : {Case{0x03, 80, 0x1000, 0x3D4, 24, 16}, Case{0x07, 80, 0x1000, 0x3B4, 24, 16},
                        Case{0x04, 40, 0x4000, 0x3D4, 24, 8}, Case{0x10, 80, 0x8000, 0x3D4, 24, 14},
                        Case{0x92, 80, 0xA000, 0x3D4, 29, 16}}) {
    SCOPED_TRACE(int(c.mode));
    bios_set_cursor_pos(1, 3, 4);
    bios_video_set_mode(c.mode);
    EXPECT_EQ(rd8(bda_video::MODE), c.mode & 0x7F);
    EXPECT_EQ(rd16(bda_video::COLUMNS), c.columns);
    EXPECT_EQ(rd16(bda_video::PAGE_BYTES), c.page_bytes);
    EXPECT_EQ(rd16(bda_video::PAGE_START), 0);
    EXPECT_EQ(rd16(bda_video::CURSORS + 2), 0);  // homed by the mode set
    EXPECT_EQ(rd8(bda_video::ACTIVE_PAGE), 0);
    EXPECT_EQ(rd16(bda_video::CRTC_PORT), c.crtc_port);
    EXPECT_EQ(rd8(bda_video::LAST_ROW), c.last_row);
    EXPECT_EQ(rd16(bda_video::CHAR_HEIGHT), c.char_height);
  }
  bios_video_set_mode(0x03);
  bios_set_cursor_pos(2, 7, 65);
  EXPECT_EQ(rd16(bda_video::CURSORS + 4), 7 << 8 | 65);
  bios_set_cursor_shape(0x20, 0x07);
  EXPECT_EQ(rd16(bda_video::CURSOR_SHAPE), 0x2007);
}

// ---- Graphics modes ---------------------------------------------------------

struct GraphicsCase {
  uint8_t mode, colour, colours;
  unsigned cell_height;
};
// One mode of each screen class, with an ink colour that is not all ones.
constexpr GraphicsCase GRAPHICS[] = {{0x04, 2, 4, 8},   {0x06, 1, 2, 8},    {0x0D, 0x0B, 16, 8},
                                     {0x0E, 0x0B, 16, 8}, {0x10, 0x0B, 16, 14}, {0x12, 0x0B, 16, 16}};

// Every pixel of the cell at row, column (and its neighbours, to see what
// spills) gets a colour of its own.
uint8_t pattern(unsigned x, unsigned y, uint8_t colours) { return uint8_t((x * 3 + y) % colours); }
void fill_cells(const GraphicsCase& g, unsigned row, unsigned first, unsigned last) {
  for (unsigned y = row * g.cell_height; y < (row + 1) * g.cell_height; ++y)
    for (unsigned x = first * 8; x < (last + 1) * 8; ++x) bios_write_pixel(0, uint16_t(x), uint16_t(y), pattern(x, y, g.colours));
}
// The cell's pixels: code's glyph in the case's colour and the rest 0; or,
// with exclusive, the pattern with the glyph's pixels exclusive-ored with
// the colour.
void expect_glyph(const GraphicsCase& g, unsigned row, unsigned column, uint8_t code, bool exclusive) {
  const uint8_t* rows = pc_glyph_rows(code, g.cell_height);
  for (unsigned k = 0; k < g.cell_height; ++k)
    for (unsigned i = 0; i < 8; ++i) {
      const unsigned x = column * 8 + i, y = row * g.cell_height + k;
      const bool ink = rows[k] & (0x80 >> i);
      const uint8_t was = pattern(x, y, g.colours);
      const uint8_t want = exclusive ? uint8_t(was ^ (ink ? g.colour : 0)) : ink ? g.colour : 0;
      ASSERT_EQ(bios_read_pixel(0, uint16_t(x), uint16_t(y)), want) << "x " << x << " y " << y;
    }
}
void expect_pattern(const GraphicsCase& g, unsigned row, unsigned column) {
  for (unsigned y = row * g.cell_height; y < (row + 1) * g.cell_height; ++y)
    for (unsigned x = column * 8; x < column * 8 + 8; ++x)
      ASSERT_EQ(bios_read_pixel(0, uint16_t(x), uint16_t(y)), pattern(x, y, g.colours)) << "x " << x << " y " << y;
}

TEST_F(VideoBios, GraphicsCharactersDrawTheGlyphAndClearTheRestOrExclusiveOrIt) {
  for (const GraphicsCase& g : GRAPHICS) {
    SCOPED_TRACE(int(g.mode));
    bios_video_set_mode(g.mode);
    fill_cells(g, 1, 1, 5);
    bios_set_cursor_pos(0, 1, 2);
    bios_write_char_attr(0, 'A', g.colour, 2);
    expect_glyph(g, 1, 2, 'A', false);
    expect_glyph(g, 1, 3, 'A', false);
    expect_pattern(g, 1, 1);
    expect_pattern(g, 1, 4);
    EXPECT_EQ(bios_get_cursor_pos(0).column, 2);
    EXPECT_EQ(bios_read_char_attr(0).ch, 'A');
    // bit 7: exclusive-or onto what is there, twice gives it back
    bios_set_cursor_pos(0, 1, 5);
    bios_write_char_attr(0, '%', uint8_t(0x80 | g.colour), 1);
    expect_glyph(g, 1, 5, '%', true);
    bios_write_char_attr(0, '%', uint8_t(0x80 | g.colour), 1);
    expect_pattern(g, 1, 5);
  }
}

TEST_F(VideoBios, GraphicsCharactersReadBackByTheirInkAndGarbageReadsAsCode0) {
  for (const GraphicsCase& g : GRAPHICS) {
    SCOPED_TRACE(int(g.mode));
    bios_video_set_mode(g.mode);
    // ink in any colour, even all ones, is matched
    bios_set_cursor_pos(0, 3, 7);
    bios_write_char_attr(0, 'k', uint8_t(g.colours - 1), 1);
    EXPECT_EQ(bios_read_char_attr(0).ch, 'k');
    bios_write_char_attr(0, '7', 1, 1);
    EXPECT_EQ(bios_read_char_attr(0).ch, '7');
    // two lone pixels in opposite corners are no character
    bios_write_char_attr(0, ' ', 0, 1);
    bios_write_pixel(0, 7 * 8, uint16_t(3 * g.cell_height), 1);
    bios_write_pixel(0, 7 * 8 + 7, uint16_t(4 * g.cell_height - 1), 1);
    EXPECT_EQ(bios_read_char_attr(0).ch, 0);
  }
}

TEST_F(VideoBios, CharactersRunOnAlongTheRowsOfAGraphicsScreenAndStopAtItsEnd) {
  const GraphicsCase& g = GRAPHICS[2];  // 40 columns of 8-row cells
  bios_video_set_mode(g.mode);
  bios_set_cursor_pos(0, 0, 39);
  bios_write_char_attr(0, 'Q', g.colour, 2);
  bios_set_cursor_pos(0, 1, 0);
  EXPECT_EQ(bios_read_char_attr(0).ch, 'Q');
  bios_set_cursor_pos(0, 24, 39);
  bios_write_char_attr(0, 'Q', g.colour, 5);  // the last cell, nothing past it
  EXPECT_EQ(bios_read_char_attr(0).ch, 'Q');
  bios_set_cursor_pos(1, 0, 0);
  EXPECT_EQ(bios_read_char_attr(1).ch, 0) << "page 1 stays blank";
}

TEST_F(VideoBios, PixelsLandWhereEachModeKeepsThemAndBit7ExclusiveOrs) {
  struct Case {
    uint8_t mode;
    uint16_t x, y;
    uint8_t colour;
    uint32_t address;  // interleaved: the byte in memory
    uint16_t offset;   // planar: the plane offset
    uint8_t bits;
  };
  const Case cases[] = {
      {0x04, 1, 1, 2, 0xBA000, 0, 0x20},
      {0x05, 319, 199, 3, 0xBA000 + 99 * 80 + 79, 0, 0x03},
      {0x06, 9, 2, 1, 0xB8000 + 80 + 1, 0, 0x40},
      {0x0D, 9, 2, 5, 0, 2 * 40 + 1, 0x40},
      {0x12, 639, 479, 5, 0, 479 * 80 + 79, 0x01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.mode));
    bios_video_set_mode(c.mode);
    bios_write_pixel(0, c.x, c.y, c.colour);
    EXPECT_EQ(bios_read_pixel(0, c.x, c.y), c.colour);
    EXPECT_EQ(bios_read_pixel(0, uint16_t(c.x - 1), c.y), 0);
    if (c.address) {
      EXPECT_EQ(rd8(c.address), c.bits);
    } else {
      EXPECT_EQ(vga_plane_byte(0, c.offset), c.bits);
      EXPECT_EQ(vga_plane_byte(1, c.offset), 0);
      EXPECT_EQ(vga_plane_byte(2, c.offset), c.bits);
    }
    bios_write_pixel(0, c.x, c.y, 0x81);
    EXPECT_EQ(bios_read_pixel(0, c.x, c.y), c.colour ^ 1);
    bios_write_pixel(0, c.x, c.y, 0);
    EXPECT_EQ(bios_read_pixel(0, c.x, c.y), 0);
  }
  // beyond the raster, and in text modes, there is no pixel
  bios_video_set_mode(0x0D);
  bios_write_pixel(0, 320, 0, 15);
  EXPECT_EQ(vga_plane_byte(0, 40), 0);
  EXPECT_EQ(bios_read_pixel(0, 0, 200), 0);
  bios_write_pixel(1, 0, 0, 15);  // page 1 of mode 0x0D starts at 0x2000
  EXPECT_EQ(vga_plane_byte(3, 0x2000), 0x80);
  EXPECT_EQ(bios_read_pixel(0, 0, 0), 0);
  bios_video_set_mode(0x03);
  bios_write_pixel(0, 0, 0, 15);
  EXPECT_EQ(rd16(0xB8000), 0x0720);
  EXPECT_EQ(bios_read_pixel(0, 0, 0), 0);
}

// Codes 128 and up in 8-row cells come from the table the user-font vector
// points to: the ROM's at power-on, any table in memory after; taller cells
// keep their font.
TEST_F(VideoBios, UserFontVectorGivesTheShapesOfCodes128AndUpIn8RowCells) {
  const uint32_t vector = rd32(0x1F * 4);
  EXPECT_EQ(vector, uint32_t(rom_font::HIGH.seg) << 16 | rom_font::HIGH.off);
  for (unsigned code : {0u, 65u, 127u, 128u, 200u, 255u}) {
    const Far at = code < 128 ? rom_font::LOW : rom_font::HIGH;
    uint8_t rom[8];
    copy_from_memory(Far{uint16_t(at.off + (code & 127) * 8), at.seg}, rom, 8);
    EXPECT_EQ(0, std::memcmp(rom, pc_glyph_rows(uint8_t(code), 8), 8)) << code;
  }
  const GraphicsCase& g = GRAPHICS[3];
  bios_video_set_mode(g.mode);
  bios_set_cursor_pos(0, 0, 0);
  bios_write_char_attr(0, 200, g.colour, 1);
  expect_glyph(g, 0, 0, 200, false);
  // a table of the program's own at 0x5000:0x0010, code 200 an arrow
  const uint8_t arrow[8] = {0x18, 0x3C, 0x7E, 0xFF, 0x18, 0x18, 0x18, 0x00};
  copy_to_memory(seg_phys(0x5000, 0x10 + (200 - 128) * 8), arrow, 8);
  wr32(0x1F * 4, 0x50000010u);
  bios_write_char_attr(0, 200, g.colour, 1);
  for (unsigned k = 0; k < 8; ++k)
    for (unsigned i = 0; i < 8; ++i)
      ASSERT_EQ(bios_read_pixel(0, uint16_t(i), uint16_t(k)), arrow[k] & (0x80 >> i) ? g.colour : 0) << k << "," << i;
  EXPECT_EQ(bios_read_char_attr(0).ch, 200);
  bios_write_char_attr(0, 'x', g.colour, 1);
  EXPECT_EQ(bios_read_char_attr(0).ch, 'x');  // codes below 128 keep the font
  const GraphicsCase& tall = GRAPHICS[4];
  bios_video_set_mode(tall.mode);
  bios_write_char_attr(0, 200, tall.colour, 1);
  expect_glyph(tall, 0, 0, 200, false);
}

// Rows of cells in the planar modes are 8, 14 or 16 scan lines of the
// active page, every plane moved; new rows take the blank's colour.
TEST_F(VideoBios, PlanarScrollMovesWholeCellRowsOfAllPlanes) {
  struct Case {
    uint8_t mode;
    unsigned cell_height, line;
    bool up;
  };
  for (const Case& c : {Case{0x0D, 8, 40, true}, Case{0x10, 14, 80, false}, Case{0x12, 16, 80, true}}) {
    SCOPED_TRACE(int(c.mode));
    bios_video_set_mode(c.mode);
    const auto word = [](unsigned y, unsigned x) { return uint32_t(y * 0x01000193u + x * 0x00010001u); };
    const unsigned lines = 7 * c.cell_height;
    for (unsigned y = 0; y < lines; ++y)
      for (unsigned x = 0; x < c.line; ++x) g_vga.words[y * c.line + x] = word(y, x);
    const CellRect r{2, 5, 4, 9};  // rows 2 to 4, columns 5 to 9
    c.up ? bios_scroll_up(1, 0x1C, r) : bios_scroll_down(1, 0x1C, r);
    for (unsigned y = 0; y < lines; ++y)
      for (unsigned x = 0; x < c.line; ++x) {
        const unsigned row = y / c.cell_height;
        const bool inside = row >= 2 && row <= 4 && x >= 5 && x <= 9;
        const bool opened = c.up ? row == 4 : row == 2;
        const uint32_t want = !inside ? word(y, x)
                              : opened ? vga_colour_word(0x0C)
                                       : word(c.up ? y + c.cell_height : y - c.cell_height, x);
        ASSERT_EQ(g_vga.words[y * c.line + x], want) << "line " << y << " byte " << x;
      }
  }
}

TEST_F(VideoBios, TeletypeWritesAdvancesWrapsAndScrollsTheScreen) {
  const GraphicsCase& g = GRAPHICS[2];
  bios_video_set_mode(g.mode);
  bios_set_cursor_pos(0, 24, 38);
  for (uint8_t ch : {'M', 'N', 'O'}) bios_teletype(ch, g.colour);
  // N was written at the last column, which wrapped and scrolled: M and N
  // are a row up now, O at the start of the new bottom row
  const CursorInfo at = bios_get_cursor_pos(0);
  EXPECT_EQ(at.row, 24);
  EXPECT_EQ(at.column, 1);
  bios_set_cursor_pos(0, 23, 38);
  EXPECT_EQ(bios_read_char_attr(0).ch, 'M');
  bios_set_cursor_pos(0, 24, 0);
  EXPECT_EQ(bios_read_char_attr(0).ch, 'O');
  bios_teletype(8, 0);
  bios_teletype(13, 0);
  bios_teletype(10, 0);
  EXPECT_EQ(bios_get_cursor_pos(0).row, 24);
  EXPECT_EQ(bios_get_cursor_pos(0).column, 0);
  bios_set_cursor_pos(0, 22, 38);
  EXPECT_EQ(bios_read_char_attr(0).ch, 'M');
  const uint32_t bells = video_adapter().bells;
  bios_teletype(7, 0);
  EXPECT_EQ(video_adapter().bells, bells + 1);
  bios_video_set_mode(0x03);
  wr16(video_cell_address(0, 0, 0), 0x1E20);
  bios_teletype('t', 0x70);  // text modes keep the cell's attribute
  EXPECT_EQ(cell(0, 0, 0), 0x1E74);
}

}  // namespace
}  // namespace kry
