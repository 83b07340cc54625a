// The terminal display's frames: what a frame sends for a change, the looks
// of attributes, the PC character set, the cursor, the notices, and the
// final screen, scrolling. A small terminal model replays frames to check
// that the diffs leave the terminal showing what a full redraw shows.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <utility>
#include <string>
#include <vector>

#include "common/utf8.h"
#include "host/tty_frame.h"

namespace kry::host {
namespace {

// A view of a text grid with its own cells, light grey on black spaces.
struct Screen {
  ScreenView view;
  std::vector<uint8_t> cells;
  Screen(uint8_t columns = 80, uint8_t rows = 25) : cells(size_t(columns) * rows * 2) {
    for (size_t i = 0; i < cells.size(); i += 2) {
      cells[i] = ' ';
      cells[i + 1] = 0x07;
    }
    view.columns = columns;
    view.rows = rows;
    static constexpr Rgb STANDARD[16] = {
        {0, 0, 0},     {0, 0, 170},    {0, 170, 0},    {0, 170, 170},   {170, 0, 0},   {170, 0, 170},
        {170, 85, 0},  {170, 170, 170}, {85, 85, 85},  {85, 85, 255},   {85, 255, 85}, {85, 255, 255},
        {255, 85, 85}, {255, 85, 255},  {255, 255, 85}, {255, 255, 255}};
    std::memcpy(view.colours, STANDARD, sizeof STANDARD);
    view.cells = cells.data();
  }
  void put(int row, int column, const char* text, uint8_t attr) {
    for (; *text; ++text, ++column) {
      cells[(size_t(row) * view.columns + size_t(column)) * 2] = uint8_t(*text);
      cells[(size_t(row) * view.columns + size_t(column)) * 2 + 1] = attr;
    }
  }
  void set(int row, int column, uint8_t ch, uint8_t attr) {
    cells[(size_t(row) * view.columns + size_t(column)) * 2] = ch;
    cells[(size_t(row) * view.columns + size_t(column)) * 2 + 1] = attr;
  }
};

// A frame for a terminal of this size.
TtyFrame on_terminal(uint16_t columns, uint16_t rows) {
  TtyFrame f;
  f.term_columns = columns;
  f.term_rows = rows;
  return f;
}

std::string frame(TtyFrame& f, const ScreenView& v) {
  std::vector<char> buf(tty_buffer_size(v.columns, v.rows, f.term_columns));
  TextOut out{buf.data(), buf.size()};
  tty_frame(f, v, out);
  return std::string(out.p, out.len);
}

std::string final_screen(const ScreenView& v, bool colour) {
  std::vector<char> buf(tty_buffer_size(v.columns, v.rows, 80));
  TextOut out{buf.data(), buf.size()};
  tty_final_screen(v, colour, ColourDepth::Cube256, out);
  return std::string(out.p, out.len);
}

// The SGR sequence that comes before the first character drawn after the
// clear of a fresh frame.
std::string first_look(TtyFrame& f, const ScreenView& v) {
  const std::string s = frame(f, v);
  const size_t clear = s.find("\x1b[2J");
  const size_t start = s.find("\x1b[0;", clear);
  return start == std::string::npos ? "" : s.substr(start, s.find('m', start) - start + 1);
}

// A terminal as far as the frames use it: absolute and forward cursor
// moves, clearing, SGR state, cursor visibility, UTF-8 text. A character
// written where the terminal would wrap is a fault of the frame.
struct Terminal {
  struct Cell {
    char32_t cp = ' ';
    std::string look;
    bool operator==(const Cell&) const = default;
  };
  int columns, rows;
  std::vector<Cell> cells;
  int row = 0, column = 0;
  int top = 0, bottom;  // the scrolling region
  bool pending_wrap = false, cursor_shown = true, wrapped = false;
  std::string fg = "39", bg = "49";
  bool bold = false, underline = false, blink = false, inverse = false;

  Terminal(int c, int r) : columns(c), rows(r), cells(size_t(c) * r), bottom(r - 1) {}

  std::string look() const {
    std::string s = fg;
    s += '/';
    s += bg;
    for (const auto& [on, mark] : {std::pair{bold, 'b'}, {underline, 'u'}, {blink, 'k'}, {inverse, 'i'}})
      if (on) s += mark;
    return s;
  }
  const Cell& at(int r, int c) const { return cells[size_t(r) * columns + size_t(c)]; }

  void sgr(const std::vector<int>& p) {
    for (size_t i = 0; i < p.size(); ++i) {
      const int v = p[i];
      auto extended = [&]() {
        std::string s = std::to_string(v);
        const size_t n = p[i + 1] == 2 ? 4 : 2;
        for (size_t k = 1; k <= n; ++k) {
          s += ';';
          s += std::to_string(p[i + k]);
        }
        i += n;
        return s;
      };
      if (v == 0) {
        fg = "39", bg = "49";
        bold = underline = blink = inverse = false;
      } else if (v == 1) bold = true;
      else if (v == 22) bold = false;
      else if (v == 4) underline = true;
      else if (v == 24) underline = false;
      else if (v == 5) blink = true;
      else if (v == 25) blink = false;
      else if (v == 7) inverse = true;
      else if (v == 27) inverse = false;
      else if (v == 38) fg = extended();
      else if (v == 48) bg = extended();
      else if ((v >= 30 && v <= 39) || (v >= 90 && v <= 97)) fg = std::to_string(v);
      else if ((v >= 40 && v <= 49) || (v >= 100 && v <= 107)) bg = std::to_string(v);
      else ADD_FAILURE() << "SGR " << v;
    }
  }

  void apply(const std::string& s) {
    const auto* b = reinterpret_cast<const uint8_t*>(s.data());
    size_t i = 0;
    while (i < s.size()) {
      if (b[i] == 0x1b && s[i + 1] == 'D') {  // index: down a row, scrolling at the bottom margin
        i += 2;
        pending_wrap = false;
        if (row != bottom) {
          ++row;
          continue;
        }
        for (int r = top; r < bottom; ++r)
          for (int c = 0; c < columns; ++c) cells[size_t(r) * columns + size_t(c)] = at(r + 1, c);
        for (int c = 0; c < columns; ++c) cells[size_t(bottom) * columns + size_t(c)] = Cell{' ', look()};
        continue;
      }
      if (b[i] == 0x1b) {
        ASSERT_EQ(s[i + 1], '[');
        i += 2;
        const bool question = s[i] == '?';
        if (question) ++i;
        std::vector<int> p;
        int v = -1;
        while (std::isdigit(b[i]) || b[i] == ';') {
          if (b[i] == ';') {
            p.push_back(v < 0 ? 0 : v);
            v = -1;
          } else {
            v = (v < 0 ? 0 : v * 10) + (b[i] - '0');
          }
          ++i;
        }
        if (v >= 0) p.push_back(v);
        const bool space = s[i] == ' ';
        if (space) ++i;
        const char final = s[i++];
        auto arg = [&](size_t k, int dflt) { return k < p.size() && p[k] > 0 ? p[k] : dflt; };
        if (space && final == 'q') continue;
        if (question && (final == 'h' || final == 'l')) {
          if (arg(0, 0) == 25) cursor_shown = final == 'h';
          continue;
        }
        pending_wrap = false;
        if (final == 'r') {
          top = arg(0, 1) - 1;
          bottom = arg(1, rows) - 1;
          row = column = 0;
        } else if (final == 'H') {
          row = arg(0, 1) - 1;
          column = arg(1, 1) - 1;
        } else if (final == 'C') {
          column = std::min(columns - 1, column + arg(0, 1));
        } else if (final == 'J') {
          for (Cell& c : cells) c = Cell{' ', "39/49"};
        } else if (final == 'm') {
          sgr(p.empty() ? std::vector<int>{0} : p);
        } else {
          ADD_FAILURE() << "sequence " << final;
        }
        continue;
      }
      if (b[i] == 7) {
        ++i;
        continue;
      }
      char32_t cp;
      const size_t n = decode_utf8(b + i, s.size() - i, cp);
      ASSERT_GT(n, 0u);
      i += n;
      if (pending_wrap) {
        wrapped = true;
        pending_wrap = false;
        column = 0;
        ++row;
      }
      ASSERT_LT(row, rows);
      cells[size_t(row) * columns + size_t(column)] = Cell{cp, look()};
      if (++column == columns) {
        column = columns - 1;
        pending_wrap = true;
      }
    }
  }
};

TEST(TtyFrame, AChangedCellSendsOnlyThatCell) {
  Screen s;
  s.put(0, 0, "READY", 0x07);
  TtyFrame f = on_terminal(80, 25);
  frame(f, s.view);
  EXPECT_EQ(frame(f, s.view), "");  // nothing changed, nothing sent
  s.set(2, 5, 'X', 0x07);
  // The cursor hidden, moved, the character, the cursor back and shown.
  EXPECT_EQ(frame(f, s.view), "\x1b[?25l\x1b[3;6HX\x1b[H\x1b[?25h");
  // Two changes close together on one line: the unchanged cells between
  // them are written again rather than stepped over; far apart, stepped over.
  s.set(2, 5, 'Y', 0x07);
  s.set(2, 7, 'Z', 0x07);
  s.set(2, 30, 'W', 0x07);
  EXPECT_EQ(frame(f, s.view), "\x1b[?25l\x1b[3;6HY Z\x1b[22CW\x1b[H\x1b[?25h");
  // The cursor alone moving.
  s.view.cursor_row = 4;
  s.view.cursor_column = 2;
  EXPECT_EQ(frame(f, s.view), "\x1b[5;3H");
}

TEST(TtyFrame, ColourRunsChangeTheLookOncePerRun) {
  Screen s(10, 1);
  s.put(0, 0, "abc", 0x1E);
  s.put(0, 3, "de", 0x1C);
  s.put(0, 5, "f", 0x07);
  s.view.cursor_visible = false;
  TtyFrame f;
  const std::string out = frame(f, s.view);
  // Yellow on blue, then only the foreground changes to red, then light
  // grey on black.
  EXPECT_NE(out.find("\x1b[0;93;44mabc\x1b[91mde\x1b[37;40mf"), std::string::npos) << out;
}

TEST(TtyFrame, LooksOfAttributes) {
  struct Case {
    uint8_t attr;
    bool monochrome, blink;
    const char* look;
  } cases[] = {
      {0x07, false, true, "\x1b[0;37;40m"},
      {0x1E, false, true, "\x1b[0;93;44m"},      // bright yellow on blue
      {0x4A, false, true, "\x1b[0;92;41m"},      // bright green on red
      {0x6B, false, true, "\x1b[0;96;43m"},      // bright cyan on brown
      {0x8F, false, true, "\x1b[0;5;97;40m"},    // blinking
      {0x8F, false, false, "\x1b[0;97;100m"},    // without blinking: a bright background
      {0x01, true, true, "\x1b[0;4m"},           // monochrome: underlined
      {0x09, true, true, "\x1b[0;1;4m"},         // intense and underlined
      {0x70, true, true, "\x1b[0;7m"},           // inverse
      {0x87, true, true, "\x1b[0;5m"},           // blinking
  };
  for (const Case& c : cases) {
    Screen s(1, 1);
    s.set(0, 0, 'A', c.attr);
    s.view.monochrome = c.monochrome;
    s.view.blink = c.blink;
    s.view.cursor_visible = false;
    TtyFrame f;
    EXPECT_EQ(first_look(f, s.view), c.look) << int(c.attr);
  }
  // The monochrome adapter shows nothing for black on black.
  Screen s(1, 1);
  s.set(0, 0, 'A', 0x00);
  s.view.monochrome = true;
  TtyFrame f;
  EXPECT_EQ(frame(f, s.view).find('A'), std::string::npos);
}

TEST(TtyFrame, ColoursOtherThanTheStandardSixteen) {
  Screen s(1, 1);
  s.set(0, 0, 'A', 0x04);
  s.view.colours[4] = Rgb{255, 0, 0};
  s.view.cursor_visible = false;
  TtyFrame f;
  f.depth = ColourDepth::TrueColour;
  EXPECT_EQ(first_look(f, s.view), "\x1b[0;38;2;255;0;0;48;2;0;0;0m");
  TtyFrame g;
  EXPECT_EQ(first_look(g, s.view), "\x1b[0;38;5;196;48;5;16m");
  // A palette change redraws every cell in the new colours.
  s.view.colours[4] = Rgb{0, 0, 255};
  EXPECT_NE(frame(g, s.view).find("\x1b[2J\x1b[0;38;5;21;48;5;16mA"), std::string::npos);

  struct Nearest {
    Rgb c;
    uint8_t index;
  } nearest[] = {{{0, 0, 0}, 16},      {{255, 255, 255}, 231}, {{128, 128, 128}, 244},
                 {{170, 85, 0}, 130},  {{100, 100, 100}, 241},   {{0, 95, 255}, 27}};
  for (const Nearest& n : nearest) EXPECT_EQ(nearest_256(n.c), n.index) << int(n.c.r) << "," << int(n.c.g);
}

TEST(TtyFrame, ThePcCharacterSetAsUtf8) {
  Screen s(8, 1);
  const uint8_t codes[] = {0xC9, 0xCD, 0xBB, 0x00, 0x01, 0x82, 0xDB, 0x7F};
  for (int i = 0; i < 8; ++i) s.set(0, i, codes[i], 0x07);
  s.view.cursor_visible = false;
  TtyFrame f;
  EXPECT_NE(frame(f, s.view).find("╔═╗ ☺é█⌂"), std::string::npos);
}

TEST(TtyFrame, CursorShapeAndVisibility) {
  struct Case {
    uint8_t start, end;
    bool monochrome, visible;
    const char* sent;
  } cases[] = {
      {14, 15, false, true, "\x1b[3 q"},   // the usual underline of a 16-line cell
      {0, 15, false, true, "\x1b[1 q"},    // the whole cell
      {6, 15, false, true, "\x1b[1 q"},    // most of it
      {8, 15, false, true, "\x1b[3 q"},    // half of it
      {11, 12, true, true, "\x1b[3 q"},    // the monochrome adapter's underline
      {0, 13, true, true, "\x1b[1 q"},
      {8, 2, false, true, "\x1b[?25l"},    // start after end: no cursor
      {14, 15, false, false, "\x1b[?25l"},
  };
  for (const Case& c : cases) {
    Screen s(10, 2);
    s.view.cursor_start = c.start;
    s.view.cursor_end = c.end;
    s.view.monochrome = c.monochrome;
    s.view.cursor_visible = c.visible;
    TtyFrame f;
    const std::string first = frame(f, s.view);
    EXPECT_NE(first.find(c.sent), std::string::npos) << int(c.start) << "-" << int(c.end);
    EXPECT_EQ(first.find("\x1b[?25h") == std::string::npos, !c.visible || c.start > c.end);
    EXPECT_EQ(frame(f, s.view), "");  // the shape is sent once
  }
}

TEST(TtyFrame, NoticesInsteadOfTheScreen) {
  Screen s;
  s.put(0, 0, "HELLO", 0x07);
  TtyFrame f = on_terminal(60, 20);
  const std::string small = frame(f, s.view);
  // Centred: row 11, column (60 - 50) / 2 + 1.
  EXPECT_NE(small.find("\x1b[11;6Hthe screen needs 80 x 25; this terminal is 60 x 20"), std::string::npos)
      << small;
  EXPECT_EQ(small.find("HELLO"), std::string::npos);
  EXPECT_EQ(frame(f, s.view), "");  // said once
  // Grown: the whole screen drawn again.
  f.term_columns = 100;
  f.term_rows = 30;
  const std::string grown = frame(f, s.view);
  EXPECT_NE(grown.find("\x1b[2J"), std::string::npos);
  EXPECT_NE(grown.find("HELLO"), std::string::npos);
  // A terminal narrower than the notice gets as much of it as fits.
  f.term_columns = 20;
  EXPECT_NE(frame(f, s.view).find("\x1b[16;1Hthe screen needs 80"), std::string::npos);

  ScreenView g;
  g.graphics = true;
  g.mode = 4;
  g.width = 320;
  g.height = 200;
  g.columns = 40;
  TtyFrame h;
  EXPECT_NE(frame(h, g).find("graphics mode 4 (320 x 200): not drawn in the terminal yet"), std::string::npos);
  EXPECT_EQ(final_screen(g, true), "graphics mode 4 (320 x 200): not drawn in the terminal yet\n");
}

TEST(TtyFrame, DiffsLeaveTheTerminalAsAFullRedrawWould) {
  // On a terminal the screen's size and on a taller one (scrolling inside
  // a region of the grid's rows).
  for (const int term_rows : {25, 30}) {
    std::mt19937 rng(7);
    Screen s;
    Terminal term(80, term_rows);
    TtyFrame f = on_terminal(80, uint16_t(term_rows));
    for (int round = 0; round < 90; ++round) {
      // Every third round the screen scrolls up a few rows, a blank or
      // coloured row coming in; then a few cells change at random, a run
      // along one line (now and then up to the last column), attributes
      // from a small set; the cursor moves.
      const uint8_t attrs[] = {0x07, 0x07, 0x1E, 0x4F, 0x8A, 0x70};
      if (round % 3 == 2) {
        const int k = 1 + int(rng() % 3);
        std::memmove(s.cells.data(), s.cells.data() + k * 160, size_t(25 - k) * 160);
        for (int r = 25 - k; r < 25; ++r)
          for (int c = 0; c < 80; ++c) s.set(r, c, ' ', attrs[rng() % 2 * 3]);
      }
      for (int k = int(rng() % 12); k > 0; --k)
        s.set(int(rng() % 25), int(rng() % 80), uint8_t(rng() % 256), attrs[rng() % 6]);
      const int row = int(rng() % 25), from = int(rng() % 80);
      for (int c = from; c < 80 && c < from + int(rng() % 30); ++c)
        s.set(row, c, uint8_t('a' + c % 26), attrs[round % 6]);
      s.view.cursor_row = uint8_t(rng() % 25);
      s.view.cursor_column = uint8_t(rng() % 80);
      s.view.cursor_visible = rng() % 4 != 0;
      term.apply(frame(f, s.view));

      Terminal fresh(80, term_rows);
      TtyFrame g = on_terminal(80, uint16_t(term_rows));
      fresh.apply(frame(g, s.view));
      ASSERT_FALSE(term.wrapped) << "round " << round;
      for (int r = 0; r < term_rows; ++r)
        for (int c = 0; c < 80; ++c)
          ASSERT_TRUE(term.at(r, c) == fresh.at(r, c))
              << term_rows << " rows, round " << round << " at " << r << "," << c;
      ASSERT_EQ(term.cursor_shown, s.view.cursor_visible);
      if (s.view.cursor_visible) {
        ASSERT_EQ(term.row, s.view.cursor_row);
        ASSERT_EQ(term.column, s.view.cursor_column);
      }
    }
  }
}

TEST(TtyFrame, AScrolledScreenScrollsTheTerminal) {
  for (const uint16_t term_rows : {25, 30}) {
    Screen s;
    for (int r = 0; r < 25; ++r) s.put(r, 0, ("line " + std::to_string(r)).c_str(), 0x07);
    TtyFrame f = on_terminal(80, term_rows);
    frame(f, s.view);
    std::memmove(s.cells.data(), s.cells.data() + 160, 24 * 160);
    for (int c = 0; c < 80; ++c) s.set(24, c, ' ', 0x07);
    s.put(24, 0, "line 25", 0x07);
    const std::string out = frame(f, s.view);
    // One index at the bottom row (inside the grid's rows on a taller
    // terminal), then the new row only.
    const char* scroll = term_rows == 25 ? "\x1b[0m\x1b[25;1H\x1b" "D" : "\x1b[0m\x1b[1;25r\x1b[25;1H\x1b" "D\x1b[r";
    EXPECT_NE(out.find(scroll), std::string::npos) << out;
    EXPECT_NE(out.find("line 25"), std::string::npos);
    EXPECT_EQ(out.find("line 24"), std::string::npos);
    EXPECT_LT(out.size(), 150u);
  }
  // A screen cleared is not a scroll.
  Screen s;
  s.put(0, 0, "text", 0x07);
  TtyFrame f = on_terminal(80, 25);
  frame(f, s.view);
  s.put(0, 0, "    ", 0x07);
  EXPECT_EQ(frame(f, s.view).find("\x1b" "D"), std::string::npos);
}

TEST(TtyFrame, FinalScreen) {
  Screen s(20, 6);
  s.put(0, 0, "plain text", 0x07);
  s.put(2, 2, "red", 0x04);
  s.put(2, 6, "on blue", 0x17);
  s.set(3, 0, 0xC9, 0x07);
  s.put(3, 18, "  ", 0x70);  // blanks on a background: kept in colour only
  s.put(4, 10, " ", 0x40);
  s.put(4, 12, " ", 0x04);   // a red blank shows nothing
  // Row 5 blank: dropped.
  EXPECT_EQ(final_screen(s.view, false), "plain text\n\n  red on blue\n╔\n");
  EXPECT_EQ(final_screen(s.view, true),
            "plain text\n\n  \x1b[31;40mred\x1b[39;49m \x1b[37;44mon blue\x1b[0m\n"
            "╔                 \x1b[30;47m  \x1b[0m\n"
            "          \x1b[30;41m \x1b[0m\n");
  Screen blank(20, 3);
  EXPECT_EQ(final_screen(blank.view, true), "");
}

}  // namespace
}  // namespace kry::host
