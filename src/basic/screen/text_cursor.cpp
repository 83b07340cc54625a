// The text cursor's movements, the text window and paged output, and
// characters written at the cursor (with the background fill of the
// graphics modes). The cursor itself is the platform's, on the display page.
#include "basic/screen/text_cursor.h"

#include <algorithm>

#include "basic/os/keyboard_input.h"
#include "basic/screen/screen_state.h"
#include "basic/screen/stream_text.h"
#include "pc/bios/video.h"

namespace kry {
namespace {

constexpr uint8_t PAGED = 0x80;
constexpr uint8_t GLYPH_DOT = 7, GLYPH_INVERSE_DOT = 8;  // complements of each other
constexpr uint8_t XOR_BIT = 0x80;

// Every placement keeps paged mode's count: the rows below the top still to
// be filled before a scroll counts against the page.
void place(uint8_t row, uint8_t column) {
  uint8_t& count = DATA[ws::PAGE_COUNT];
  if (count != 0) count = std::min<uint8_t>(count, uint8_t(PAGED + uint8_t(row - text_window().top)));
  bios_set_cursor_pos(display_page(), row, column);
}

uint8_t page_length() {
  const TextWindow w = text_window();
  const int rows = int(w.bottom) - int(w.top) - 6;
  return uint8_t(PAGED + (rows > 0 ? rows : 0));
}

// A scroll in paged mode: the count runs down, and when the page is full
// the output waits for Shift.
void count_page() {
  uint8_t& count = DATA[ws::PAGE_COUNT];
  if (count == 0) return;
  if (--count >= PAGED) return;
  count = page_length();
  wait_for_shift();
}

void scroll_window(bool up) {
  const TextWindow w = text_window();
  const CellRect r{w.top, w.left, w.bottom, w.right};
  const uint8_t lines = w.top == w.bottom ? 0 : 1;  // one row: cleared
  if (up) bios_scroll_up(lines, blank_attr(), r);
  else bios_scroll_down(lines, blank_attr(), r);
}

// Down a line; shown says whether the stream sees a line feed (not for a
// wrap).
void line_feed(bool shown) {
  pause_while_ctrl_shift();
  const CursorPos c = text_cursor();
  const TextWindow w = text_window();
  unsigned row = c.row + 1u;
  if (row >= w.top && row <= w.bottom) {
    place(uint8_t(row), c.column);
  } else {
    count_page();
    row = w.bottom;
    place(w.bottom, c.column);
    scroll_window(true);
  }
  if (shown) stream_line_feed(uint8_t(row));
  else stream_wrap(uint8_t(row), c.column);
}

void advance() {
  const CursorPos c = text_cursor();
  const TextWindow w = text_window();
  const unsigned column = c.column + 1u;
  if (column >= w.left && column <= w.right) {
    place(c.row, uint8_t(column));
    return;
  }
  place(c.row, w.left);
  line_feed(false);
}

// The character in the graphics modes: a background other than 0 fills the
// cell first (the two complementary glyphs, the second exclusive-ored),
// then the character is exclusive-ored on in background XOR foreground, or,
// flashing, drawn opaque in (background OR 8) XOR foreground.
void draw_in_graphics(uint8_t c, uint8_t attr) {
  const uint8_t page = display_page();
  const uint8_t background = (attr >> 4) & 7, foreground = attr & 15;
  if (background == 0) {
    bios_write_char_attr(page, c, attr, 1);
    return;
  }
  bios_write_char_attr(page, GLYPH_INVERSE_DOT, background, 1);
  bios_write_char_attr(page, GLYPH_DOT, uint8_t(background | XOR_BIT), 1);
  if (attr & XOR_BIT) bios_write_char_attr(page, c, uint8_t((background | 8) ^ foreground), 1);
  else bios_write_char_attr(page, c, uint8_t((background ^ foreground) | XOR_BIT), 1);
}

}  // namespace

CursorPos text_cursor() {
  const CursorInfo c = bios_get_cursor_pos(display_page());
  return CursorPos{c.row, c.column};
}

uint8_t blank_attr() {
  const uint8_t attr = text_attr();
  switch (screen_class()) {
    case 0:
    case 1: return attr;
    case 2: return uint8_t(((attr >> 4) & 3) * 0x55);
    case 3: return (attr & 0x10) ? 0xFF : 0x00;
    default: return uint8_t(attr >> 4);
  }
}

void text_char(uint8_t c) {
  const CursorPos at = text_cursor();
  if (graphics_screen()) draw_in_graphics(c, text_attr());
  else bios_write_char_attr(display_page(), c, text_attr(), 1);
  stream_char(c, at.row, at.column);
  advance();
}

void text_delete() {
  text_back();
  text_char(' ');
  text_back();
}

void text_back() {
  const CursorPos c = text_cursor();
  const TextWindow w = text_window();
  const int column = int(c.column) - 1;
  if (column >= w.left && column <= w.right) {
    place(c.row, uint8_t(column));
    return;
  }
  place(c.row, w.right);
  text_up();
}

void text_forward() { advance(); }

void text_line_feed() { line_feed(true); }

void text_up() {
  const CursorPos c = text_cursor();
  const TextWindow w = text_window();
  const int row = int(c.row) - 1;
  if (row >= w.top && row <= w.bottom) {
    place(uint8_t(row), c.column);
    return;
  }
  place(w.top, c.column);
  scroll_window(false);
  stream_left_line();
}

void text_clear() {
  const TextWindow w = text_window();
  bios_scroll_up(0, blank_attr(), CellRect{w.top, w.left, w.bottom, w.right});
  place(w.top, w.left);
  stream_left_line();
}

void text_return() {
  place(text_cursor().row, text_window().left);
  stream_carriage_return();
}

void text_home() {
  const TextWindow w = text_window();
  place(w.top, w.left);
}

void text_tab() {
  const uint8_t* p = vdu_params(2);
  const uint8_t x = p[0], y = p[1];
  const TextWindow w = text_window();
  if (x >= 128 || y >= 128 || w.left + x > w.right || w.top + y > w.bottom) return;
  place(uint8_t(w.top + y), uint8_t(w.left + x));
}

void text_set_window() {
  const uint8_t* p = vdu_params(4);
  const uint8_t left = p[0], bottom = p[1], right = p[2], top = p[3];
  const uint8_t max_x = last_column(), max_y = last_row();
  if (left > max_x || right > max_x || bottom > max_y || top > max_y) return;  // 128 and more too
  if (bottom < top || right < left) return;
  set_text_window(TextWindow{left, top, right, bottom});
  const CursorPos c = text_cursor();
  if (c.column < left || c.column > right || c.row < top || c.row > bottom) place(top, left);
}

void text_default_window() {
  set_text_window(TextWindow{0, 0, last_column(), last_row()});
  place(0, 0);
  stream_left_line();
}

void paged_on() { DATA[ws::PAGE_COUNT] = page_length(); }
void paged_off() { DATA[ws::PAGE_COUNT] = 0; }

WindowPos text_cursor_pos() {
  const CursorPos c = text_cursor();
  const TextWindow w = text_window();
  return WindowPos{int(c.column) - int(w.left), int(c.row) - int(w.top)};
}

uint16_t read_char_at_cursor() {
  const CharAttr ca = bios_read_char_attr(display_page());
  return uint16_t((ca.ch == 0 ? ' ' : ca.ch) << 8 | ca.attr);
}

}  // namespace kry
