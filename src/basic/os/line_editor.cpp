// The line editor's main loop and its actions over the line buffer. The
// screen's copy cursor is not here yet: Tab and the cursor keys act as the
// editor's own keys.
#include "basic/os/line_editor.h"

#include "basic/os/io_vectors.h"
#include "basic/os/keyboard_input.h"
#include "basic/runtime/workspace.h"

namespace kry {
namespace {

constexpr uint8_t BELL = 0x07, BACKSPACE = 0x08, LINE_FEED = 0x0A, CTRL_P = 0x10, CTRL_U = 0x15,
                  DELETE = 0x7F;
constexpr uint8_t CTRL_LEFT = 0x80, CTRL_RIGHT = 0x81, DEL = 0x87, LEFT = 0x88, RIGHT = 0x89,
                  INS = 0x86, DOWN = 0x8A, UP = 0x8B;
constexpr unsigned LAST_INDEX = 255;
constexpr unsigned REPEAT_UNTIL_STOPPED = 255;

struct Editor {
  uint8_t* line;
  unsigned cursor = 0;

  void echo(uint8_t c) { write_char_vector(c); }

  // The rest of the line from the cursor again, a space over what a longer
  // line left, and the cursor back.
  void redraw() {
    unsigned n = 0;
    for (unsigned i = cursor; line[i] != CR; ++i, ++n) echo(line[i]);
    echo(' ');
    for (unsigned i = 0; i <= n; ++i) echo(BACKSPACE);
  }

  bool move_left() {
    if (cursor == 0) return false;
    echo(BACKSPACE);
    --cursor;
    return true;
  }

  bool move_right() {
    if (line[cursor] == CR) return false;
    echo(line[cursor++]);
    return true;
  }

  bool delete_at_cursor() {
    if (line[cursor] == CR) return false;
    unsigned i = cursor;
    do {
      line[i] = line[i + 1];
    } while (line[i++] != CR);
    redraw();
    return true;
  }

  bool delete_left() { return move_left() && delete_at_cursor(); }

  bool printable(uint8_t c, bool overwrite) {
    if (overwrite || line[cursor] == CR) {
      if (cursor == LAST_INDEX) {
        echo(BELL);  // the 256th byte: the CR stays
        return false;
      }
      const bool was_end = line[cursor] == CR;
      line[cursor++] = c;
      if (was_end) line[cursor] = CR;
      echo(c);
      return true;
    }
    // Inserting: the line moves up one place; a full line loses its last
    // character.
    for (unsigned i = LAST_INDEX - 1; i > cursor; --i) line[i] = line[i - 1];
    line[LAST_INDEX] = CR;
    line[cursor++] = c;
    echo(c);
    redraw();
    return true;
  }

  // Writes the rest of the line, CR included, so the cursor leaves it.
  void leave_line() {
    for (unsigned i = cursor; line[i] != CR; ++i) echo(line[i]);
    echo(CR);
  }
};

// How many places Up and Down move: the text window's width (the whole
// line of 80 until a screen sets a window).
unsigned window_width() {
  const uint8_t left = DATA[ws::TEXT_WINDOW], right = DATA[ws::TEXT_WINDOW + 2];
  if (left == 0 && right == 0) return 80;
  return right >= left ? unsigned(right - left) + 1 : 1;
}

}  // namespace

void read_line(uint16_t buf) {
  Editor ed{DATA + buf};
  ed.line[0] = CR;
  unsigned repeat = 0;
  KeyRead key{};
  for (;;) {
    if (repeat > 0) {
      --repeat;
    } else {
      key = read_char_vector();
      repeat = window_width() - 1;
    }
    escape_poll();
    if (DATA[ws::OS_FLAGS] & osf::ESCAPE_PENDING) {
      ed.leave_line();
      poll_pending();  // raises "Escape"
    }
    // Parameter bytes of a VDU code are only echoed.
    if (DATA[ws::VDU_PENDING_COUNT] != 0) {
      ed.echo(key.code);
      repeat = 0;
      continue;
    }
    const uint8_t c = key.code;
    uint8_t& flags = DATA[ws::OS_FLAGS];
    bool went_on = true;
    if (c >= 0x80 && key.ordinary()) {
      repeat = 0;
      went_on = ed.printable(c, flags & osf::OVERWRITE);
    } else if (c == CR) {
      ed.leave_line();
      ed.echo(LINE_FEED);
      return;
    } else {
      switch (c) {
        case UP: went_on = ed.move_left(); break;  // by the window width
        case DOWN: went_on = ed.move_right(); break;
        case CTRL_U: repeat = REPEAT_UNTIL_STOPPED; went_on = ed.delete_left(); break;
        case CTRL_LEFT: repeat = REPEAT_UNTIL_STOPPED; went_on = ed.move_left(); break;
        case LINE_FEED: repeat = REPEAT_UNTIL_STOPPED; went_on = ed.delete_at_cursor(); break;
        case CTRL_RIGHT: repeat = REPEAT_UNTIL_STOPPED; went_on = ed.move_right(); break;
        case BACKSPACE:
        case DELETE: repeat = 0; ed.delete_left(); break;
        case LEFT: repeat = 0; ed.move_left(); break;
        case DEL: repeat = 0; ed.delete_at_cursor(); break;
        case RIGHT: repeat = 0; ed.move_right(); break;
        case CTRL_P: repeat = 0; flags ^= osf::PRINTER_ECHO; break;
        case INS: repeat = 0; flags ^= osf::OVERWRITE; break;
        default:
          repeat = 0;
          if (c >= 0x20) ed.printable(c, flags & osf::OVERWRITE);
          else ed.echo(c);  // a VDU code, not stored
          break;
      }
    }
    if (!went_on) repeat = 0;
  }
}

}  // namespace kry
