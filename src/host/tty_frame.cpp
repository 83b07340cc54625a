// Screen diffs, attribute looks and notices as escape sequences.
#include "host/tty_frame.h"

#include <cstring>

#include "common/pc_charset.h"
#include "common/utf8.h"

namespace kry::host {
namespace {

// The colour text modes' sixteen colours as the adapter starts.
constexpr Rgb STANDARD[16] = {
    {0, 0, 0},      {0, 0, 170},     {0, 170, 0},     {0, 170, 170},   {170, 0, 0},    {170, 0, 170},
    {170, 85, 0},   {170, 170, 170}, {85, 85, 85},    {85, 85, 255},   {85, 255, 85},  {85, 255, 255},
    {255, 85, 85},  {255, 85, 255},  {255, 255, 85},  {255, 255, 255}};
// A PC colour's number among the terminal's eight (blue and red swap places).
constexpr uint8_t TERMINAL_COLOUR[8] = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr uint8_t CUBE_LEVELS[6] = {0, 95, 135, 175, 215, 255};

constexpr uint64_t NOTICE_SMALL = 1, NOTICE_GRAPHICS = 2;
constexpr uint8_t SHAPE_BLOCK = 1, SHAPE_UNDERLINE = 2;
// Unchanged cells between two changed ones that are written again rather
// than stepped over (a step costs four bytes or more).
constexpr int REWRITE_GAP = 3;

bool same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

bool same_style(const TtyStyle& a, const TtyStyle& b) {
  if (a.monochrome != b.monochrome || a.blink != b.blink || a.standard != b.standard || a.depth != b.depth)
    return false;
  for (int i = 0; i < 16; ++i)
    if (!same(a.colours[i], b.colours[i])) return false;
  return true;
}

// An attribute as the terminal shows it: colours (-1 the terminal's own)
// and the character attributes.
struct Look {
  int fg = -1, bg = -1;
  bool bold = false, underline = false, blink = false, inverse = false;
};

// The monochrome adapter shows nothing for black on black.
bool hidden(const TtyStyle& s, uint8_t attr) { return s.monochrome && (attr & 0x77) == 0; }

Look look_of(const TtyStyle& s, uint8_t attr) {
  Look l;
  l.blink = s.blink && (attr & 0x80);
  if (s.monochrome) {
    const unsigned fg = attr & 7, bg = (attr >> 4) & 7;
    l.bold = attr & 8;
    l.underline = fg == 1 && bg == 0;
    l.inverse = bg == 7;
    return l;
  }
  l.fg = attr & 15;
  l.bg = s.blink ? (attr >> 4) & 7 : attr >> 4;
  return l;
}

// The comma-free list of SGR parameters, written as one sequence.
struct Params {
  TextOut& out;
  bool any = false;
  void add(unsigned v) {
    out.add(any ? ";" : "\x1b[");
    any = true;
    out.number(v);
  }
  void end() {
    if (any) out.put('m');
  }
};

void colour_params(Params& p, const TtyStyle& s, bool foreground, int c) {
  if (c < 0) return p.add(foreground ? 39 : 49);
  if (s.standard) {
    const unsigned base = foreground ? (c < 8 ? 30 : 90) : (c < 8 ? 40 : 100);
    return p.add(base + TERMINAL_COLOUR[c & 7]);
  }
  const Rgb rgb = s.colours[c];
  p.add(foreground ? 38 : 48);
  if (s.depth == ColourDepth::TrueColour) {
    p.add(2);
    p.add(rgb.r);
    p.add(rgb.g);
    p.add(rgb.b);
  } else {
    p.add(5);
    p.add(nearest_256(rgb));
  }
}

// Changes the terminal from one look to another (from nullptr: not known).
void change_look(const TtyStyle& s, const Look* from, const Look& to, TextOut& out) {
  Params p{out};
  const Look plain;
  if (!from) {
    p.add(0);
    from = &plain;
  }
  if (from->bold != to.bold) p.add(to.bold ? 1 : 22);
  if (from->underline != to.underline) p.add(to.underline ? 4 : 24);
  if (from->blink != to.blink) p.add(to.blink ? 5 : 25);
  if (from->inverse != to.inverse) p.add(to.inverse ? 7 : 27);
  if (from->fg != to.fg) colour_params(p, s, true, to.fg);
  if (from->bg != to.bg) colour_params(p, s, false, to.bg);
  p.end();
}

void glyph(const TtyStyle& s, uint8_t ch, uint8_t attr, TextOut& out) {
  if (hidden(s, attr)) return out.put(' ');
  if (ch >= 32 && ch < 127) return out.put(char(ch));
  char utf8[4];
  out.add(utf8, encode_utf8(pc_glyph(ch), utf8));
}

bool blank(const TtyStyle& s, uint8_t ch, uint8_t attr) {
  return ch == 0 || ch == ' ' || ch == 255 || hidden(s, attr);
}

// The cursor's position sequence (rows and columns counted from 1).
void cursor_to(unsigned row, unsigned column, TextOut& out) {
  out.add("\x1b[");
  if (row > 0 || column > 0) {
    out.number(row + 1);
    out.put(';');
    out.number(column + 1);
  }
  out.put('H');
}

// Moves the terminal's cursor to a cell of the grid, as cheaply as it can.
void move_to(TtyFrame& f, const ScreenView& v, int row, int column, TextOut& out) {
  if (f.at_row == row && f.at_column == column) return;
  if (f.at_row == row && f.at_column >= 0 && column > f.at_column) {
    const int gap = column - f.at_column;
    bool rewrite = gap <= REWRITE_GAP;
    const uint8_t* cell = v.cells + (size_t(row) * v.columns + size_t(f.at_column)) * 2;
    for (int k = 0; rewrite && k < gap; ++k)
      rewrite = cell[2 * k] >= 32 && cell[2 * k] < 127 && cell[2 * k + 1] == f.attribute &&
                !hidden(f.style, cell[2 * k + 1]);
    if (rewrite) {
      for (int k = 0; k < gap; ++k) out.put(char(cell[2 * k]));
    } else {
      out.add("\x1b[");
      if (gap > 1) out.number(unsigned(gap));
      out.put('C');
    }
  } else {
    cursor_to(unsigned(row), unsigned(column), out);
  }
  f.at_row = row;
  f.at_column = column;
}

void hide_cursor(TtyFrame& f, TextOut& out) {
  if (!f.cursor_shown) return;
  out.add("\x1b[?25l");
  f.cursor_shown = false;
}

void clear(TtyFrame& f, TextOut& out) {
  out.add("\x1b[0m\x1b[H\x1b[2J");
  f.attribute = -1;
  f.at_row = 0;
  f.at_column = 0;
}

// A line in the middle of the terminal, cut to its width.
void notice(TtyFrame& f, uint64_t key, const char* text, TextOut& out) {
  if (f.notice == key) return;
  hide_cursor(f, out);
  clear(f, out);
  size_t n = std::strlen(text);
  if (n > f.term_columns) n = f.term_columns;
  cursor_to(f.term_rows / 2u, unsigned((f.term_columns - n) / 2), out);
  out.add(text, n);
  f.at_row = f.at_column = -1;
  f.notice = key;
  f.known = false;
}

void append_number(char*& p, char* end, unsigned v) {
  char digits[10];
  int n = 0;
  do digits[n++] = char('0' + v % 10);
  while ((v /= 10) != 0);
  while (n > 0 && p < end) *p++ = digits[--n];
}

void append_text(char*& p, char* end, const char* s) {
  while (*s && p < end) *p++ = *s++;
}

void graphics_notice(const ScreenView& v, char* line, size_t cap) {
  char* p = line;
  char* end = line + cap - 1;
  append_text(p, end, "graphics mode ");
  append_number(p, end, v.mode);
  append_text(p, end, " (");
  append_number(p, end, v.width);
  append_text(p, end, " x ");
  append_number(p, end, v.height);
  append_text(p, end, "): not drawn in the terminal yet");
  *p = 0;
}

// How many rows the screen has scrolled up since the terminal was drawn:
// the k for which most of the view's rows are the terminal's rows k
// further down, when scrolling the terminal leaves clearly fewer rows to
// draw than drawing in place (the k rows that come in are drawn whole);
// 0 when none.
int scrolled_by(const TtyFrame& f, const ScreenView& v) {
  const size_t row_bytes = size_t(v.columns) * 2;
  auto same_row = [&](int view_row, int shown_row) {
    return std::memcmp(v.cells + size_t(view_row) * row_bytes, f.cells.data() + size_t(shown_row) * row_bytes,
                       row_bytes) == 0;
  };
  int in_place = 0;
  for (int r = 0; r < v.rows; ++r) in_place += same_row(r, r);
  int best = 0, best_gain = 0;
  for (int k = 1; k < v.rows - 1 && v.rows - k - in_place > best_gain; ++k) {
    int matched = 0;
    for (int r = 0; r < v.rows - k; ++r) matched += same_row(r, r + k);
    const int gain = matched - in_place - k;
    if (gain > best_gain) {
      best = k;
      best_gain = gain;
    }
  }
  return best_gain >= 2 ? best : 0;
}

// Scrolls the grid's rows on the terminal up by k (index at the bottom
// row, inside a scrolling region of the grid's height when the terminal
// is taller), in the terminal's own colours; the k rows that come in are
// left for the cells to draw.
void scroll(TtyFrame& f, const ScreenView& v, int k, TextOut& out) {
  hide_cursor(f, out);
  out.add("\x1b[0m");
  f.attribute = -1;
  const bool region = v.rows < f.term_rows;
  if (region) {
    out.add("\x1b[1;");
    out.number(v.rows);
    out.put('r');
  }
  cursor_to(unsigned(v.rows - 1), 0, out);
  for (int i = 0; i < k; ++i) out.add("\x1b" "D");  // index
  if (region) out.add("\x1b[r");
  f.at_row = f.at_column = -1;
  const size_t row_bytes = size_t(v.columns) * 2;
  std::memmove(f.cells.data(), f.cells.data() + size_t(k) * row_bytes, size_t(v.rows - k) * row_bytes);
}

// A block when the lit scan lines cover most of the cell.
uint8_t cursor_shape(const ScreenView& v) {
  return (v.cursor_end - v.cursor_start + 1u) * 2 > v.cell_height ? SHAPE_BLOCK : SHAPE_UNDERLINE;
}

}  // namespace

void TextOut::add(const char* s, size_t n) {
  if (n > cap - len) n = cap - len;
  std::memcpy(p + len, s, n);
  len += n;
}

void TextOut::add(const char* s) { add(s, std::strlen(s)); }

void TextOut::number(unsigned v) {
  char digits[10];
  char* p = digits;
  append_number(p, digits + sizeof digits, v);
  add(digits, size_t(p - digits));
}

size_t tty_buffer_size(unsigned columns, unsigned rows, unsigned term_columns) {
  // A cell at worst: its position, every attribute and two true colours,
  // three bytes of UTF-8.
  return size_t(columns) * rows * 64 + term_columns + 256;
}

bool standard_colours(const Rgb (&colours)[16]) {
  for (int i = 0; i < 16; ++i)
    if (!same(colours[i], STANDARD[i])) return false;
  return true;
}

uint8_t nearest_256(Rgb c) {
  auto level = [](uint8_t v) {
    unsigned best = 0;
    for (unsigned i = 1; i < 6; ++i)
      if ((v > CUBE_LEVELS[i] ? v - CUBE_LEVELS[i] : CUBE_LEVELS[i] - v) <
          (v > CUBE_LEVELS[best] ? v - CUBE_LEVELS[best] : CUBE_LEVELS[best] - v))
        best = i;
    return best;
  };
  auto distance = [&c](int r, int g, int b) {
    return (r - c.r) * (r - c.r) + (g - c.g) * (g - c.g) + (b - c.b) * (b - c.b);
  };
  const unsigned r = level(c.r), g = level(c.g), b = level(c.b);
  const int cube = distance(CUBE_LEVELS[r], CUBE_LEVELS[g], CUBE_LEVELS[b]);
  // The grey ramp: 24 steps from 8 to 238.
  const int mean = (c.r + c.g + c.b) / 3;
  int step = mean < 8 ? 0 : (mean - 8 + 5) / 10;
  if (step > 23) step = 23;
  const int grey = 8 + 10 * step;
  if (distance(grey, grey, grey) < cube) return uint8_t(232 + step);
  return uint8_t(16 + 36 * r + 6 * g + b);
}

TtyStyle tty_style(const ScreenView& v, ColourDepth depth) {
  TtyStyle s;
  s.monochrome = v.monochrome;
  s.blink = v.blink;
  s.standard = v.monochrome || standard_colours(v.colours);
  s.depth = depth;
  std::memcpy(s.colours, v.colours, sizeof s.colours);
  return s;
}

void tty_small_notice(char* line, size_t cap, unsigned columns, unsigned rows, unsigned term_columns,
                      unsigned term_rows) {
  char* p = line;
  char* end = line + cap - 1;
  append_text(p, end, "the screen needs ");
  append_number(p, end, columns);
  append_text(p, end, " x ");
  append_number(p, end, rows);
  append_text(p, end, "; this terminal is ");
  append_number(p, end, term_columns);
  append_text(p, end, " x ");
  append_number(p, end, term_rows);
  *p = 0;
}

void tty_frame(TtyFrame& f, const ScreenView& v, TextOut& out) {
  char line[96];
  if (v.graphics) {
    graphics_notice(v, line, sizeof line);
    return notice(f, NOTICE_GRAPHICS | uint64_t(v.mode) << 8 | uint64_t(f.term_columns) << 16 |
                         uint64_t(f.term_rows) << 32, line, out);
  }
  if (v.columns > f.term_columns || v.rows > f.term_rows) {
    tty_small_notice(line, sizeof line, v.columns, v.rows, f.term_columns, f.term_rows);
    return notice(f, NOTICE_SMALL | uint64_t(v.columns) << 8 | uint64_t(v.rows) << 16 |
                         uint64_t(f.term_columns) << 24 | uint64_t(f.term_rows) << 40, line, out);
  }
  f.notice = 0;
  const TtyStyle style = tty_style(v, f.depth);
  if (!same_style(style, f.style)) {
    f.style = style;
    f.known = false;
  }
  const size_t n = size_t(v.columns) * v.rows * 2;
  if (v.columns != f.columns || v.rows != f.rows) {
    f.columns = v.columns;
    f.rows = v.rows;
    f.cells.assign(n, 0);
    f.known = false;
  }
  // Rows from here on are drawn whatever the terminal had there.
  int redraw_from = v.rows;
  if (!f.known) {
    hide_cursor(f, out);
    clear(f, out);
  } else if (const int k = scrolled_by(f, v); k > 0) {
    scroll(f, v, k, out);
    redraw_from = v.rows - k;
  }
  Look current = look_of(f.style, uint8_t(f.attribute));
  for (int row = 0; row < v.rows; ++row) {
    for (int column = 0; column < v.columns; ++column) {
      const size_t i = (size_t(row) * v.columns + size_t(column)) * 2;
      const uint8_t ch = v.cells[i], attr = v.cells[i + 1];
      if (f.known && row < redraw_from && f.cells[i] == ch && f.cells[i + 1] == attr) continue;
      hide_cursor(f, out);
      move_to(f, v, row, column, out);
      if (attr != f.attribute) {
        const Look next = look_of(f.style, attr);
        change_look(f.style, f.attribute < 0 ? nullptr : &current, next, out);
        current = next;
        f.attribute = attr;
      }
      glyph(f.style, ch, attr, out);
      f.cells[i] = ch;
      f.cells[i + 1] = attr;
      // After the last column the terminal waits to wrap: where its cursor
      // is, is not known.
      f.at_column = column + 1 < f.term_columns ? column + 1 : -1;
      if (f.at_column < 0) f.at_row = -1;
    }
  }
  f.known = true;
  const bool visible = v.cursor_visible && v.cursor_start <= v.cursor_end && v.cursor_row < v.rows &&
                       v.cursor_column < v.columns;
  if (!visible) return hide_cursor(f, out);
  const uint8_t shape = cursor_shape(v);
  if (shape != f.cursor_shape) {
    out.add(shape == SHAPE_BLOCK ? "\x1b[1 q" : "\x1b[3 q");
    f.cursor_shape = shape;
  }
  move_to(f, v, v.cursor_row, v.cursor_column, out);
  if (!f.cursor_shown) {
    out.add("\x1b[?25h");
    f.cursor_shown = true;
  }
}

void tty_final_screen(const ScreenView& v, bool colour, ColourDepth depth, TextOut& out) {
  if (v.graphics || !v.cells) {
    char line[96];
    graphics_notice(v, line, sizeof line);
    out.add(line);
    out.put('\n');
    return;
  }
  const TtyStyle style = tty_style(v, depth);
  auto cell = [&v](int row, int column) { return v.cells + (size_t(row) * v.columns + size_t(column)) * 2; };
  // In colour, a blank on a background of its own (a window's) still shows.
  auto shows = [&](const uint8_t* c) {
    if (!blank(style, c[0], c[1])) return true;
    if (!colour || hidden(style, c[1])) return false;
    const Look l = look_of(style, c[1]);
    return l.inverse || l.underline || (l.bg > 0);
  };
  auto row_end = [&](int row) {
    int end = v.columns;
    while (end > 0 && !shows(cell(row, end - 1))) --end;
    return end;
  };
  int rows = v.rows;
  while (rows > 0 && row_end(rows - 1) == 0) --rows;
  const Look plain;
  for (int row = 0; row < rows; ++row) {
    const int end = row_end(row);
    Look current;
    for (int column = 0; column < end; ++column) {
      const uint8_t* c = cell(row, column);
      if (colour) {
        // Light grey on black is the terminal's own text.
        const Look next = !style.monochrome && style.standard && c[1] == 0x07 ? plain : look_of(style, c[1]);
        change_look(style, &current, next, out);
        current = next;
      }
      glyph(style, c[0], c[1], out);
    }
    if (colour && (current.fg != -1 || current.bg != -1 || current.bold || current.underline ||
                   current.blink || current.inverse))
      out.add("\x1b[0m");
    out.put('\n');
  }
}

}  // namespace kry::host
