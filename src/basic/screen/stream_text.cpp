// The line-printer text of what the text cursor draws (rules in the header).
// Keeps where the stream's line has got to; sends through the display's
// teletype output.
#include "basic/screen/stream_text.h"

#include "basic/screen/screen_state.h"
#include "pc/bios/video.h"
#include "pc/display/display.h"
#include "pc/memory.h"

namespace kry {
namespace {

constexpr uint8_t GLYPH_ESCAPE = 0x00, BELL = 0x07, BACKSPACE = 0x08, LINE_FEED = 0x0A, RETURN = 0x0D;

struct StreamLine {
  uint8_t row = 0;
  uint8_t column = 0;   // where the next character of the line lands
  uint8_t sent = 0;     // the cells the line has sent: 0 to sent - 1
  bool left = false;    // the cursor left the line by a movement not sent
};
StreamLine g_line;

void send_glyph(uint8_t c) {
  if (c < 32 || c == 127) {
    const uint8_t escaped[2] = {GLYPH_ESCAPE, c};
    display_teletype_text(escaped, 2);
  } else {
    display_teletype(c);
  }
}

// What the screen shows in a cell the cursor moved over: a cell the line
// has not sent yet is blank to a reader of the stream.
uint8_t shown_at(uint8_t row, uint8_t column) {
  if (column >= g_line.sent || graphics_screen()) return ' ';
  const uint8_t c = rd8(video_cell_address(display_page(), row, column));
  return c == 0 ? ' ' : c;
}

}  // namespace

void stream_char(uint8_t c, uint8_t row, uint8_t column) {
  if (row != g_line.row || g_line.left) {
    if (g_line.column > 0) display_teletype(LINE_FEED);
    g_line = StreamLine{row, 0, 0, false};
  }
  if (column > g_line.column) {
    for (uint8_t x = g_line.column; x < column; ++x) send_glyph(shown_at(row, x));
  } else if (column < g_line.column) {
    if (column == 0) {
      display_teletype(RETURN);
    } else {
      for (uint8_t x = column; x < g_line.column; ++x) display_teletype(BACKSPACE);
    }
  }
  send_glyph(c);
  g_line.column = uint8_t(column + 1);
  if (g_line.column > g_line.sent) g_line.sent = g_line.column;
}

void stream_line_feed(uint8_t row) {
  display_teletype(LINE_FEED);
  g_line = StreamLine{row, 0, 0, false};
}

void stream_carriage_return() {
  display_teletype(RETURN);
  g_line.column = 0;
}

void stream_wrap(uint8_t row, uint8_t column) {
  if (g_line.left) return;
  g_line = StreamLine{row, column, column, false};
}

void stream_left_line() { g_line.left = true; }

void stream_bell() { display_teletype(BELL); }

void stream_reset() { g_line = StreamLine{}; }

}  // namespace kry
