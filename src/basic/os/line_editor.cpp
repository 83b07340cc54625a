// The line editor's main loop, its actions over the line buffer, and the
// copy cursor that reads characters back from anywhere on the screen.
#include "basic/os/line_editor.h"

#include "basic/os/io_vectors.h"
#include "basic/os/keyboard_input.h"
#include "basic/runtime/workspace.h"
#include "basic/screen/screen_modes.h"
#include "basic/screen/screen_state.h"
#include "basic/screen/text_cursor.h"
#include "pc/bios/video.h"

namespace kry {
namespace {

constexpr uint8_t BELL = 0x07, BACKSPACE = 0x08, LINE_FEED = 0x0A, CTRL_P = 0x10, CTRL_U = 0x15,
                  DELETE = 0x7F;
constexpr uint8_t CTRL_LEFT = 0x80, CTRL_RIGHT = 0x81, DEL = 0x87, LEFT = 0x88, RIGHT = 0x89,
                  INS = 0x86, DOWN = 0x8A, UP = 0x8B, TAB = 0x09, SHIFT_TAB = 0x9B;
constexpr uint8_t SCREEN_ROWS = 25;
constexpr uint8_t SHOWN_ATTR = 0x7F;  // the character under the editing position, XORed

// The copy cursor: a place on the screen whose characters Tab types into
// the line. Off at the start of every line.
struct CopyCursor {
  bool on = false;
  uint8_t row = 0, column = 0;

  static uint8_t columns() { return bios_video_state().columns; }
  void right() {
    if (++column < columns()) return;
    column = 0;
    down();
  }
  void left() {
    if (column-- > 0) return;
    column = uint8_t(columns() - 1);
    up();
  }
  void up() { row = row == 0 ? SCREEN_ROWS - 1 : uint8_t(row - 1); }
  void down() { row = row + 1 >= SCREEN_ROWS ? 0 : uint8_t(row + 1); }
};

// The character shown at a place (a NUL reads as a space); the cursor goes
// back where it was.
uint8_t char_at(uint8_t row, uint8_t column) {
  const CursorPos was = text_cursor();
  bios_set_cursor_pos(display_page(), row, column);
  const uint8_t c = uint8_t(read_char_at_cursor() >> 8);
  bios_set_cursor_pos(display_page(), was.row, was.column);
  return c;
}

// A key read while the copy cursor is on: the screen cursor waits at the
// copy position and, in the text modes, the character at the editing
// position shows in its attribute XOR 7Fh; both are put back before the key
// is handed on.
KeyRead read_at_copy_cursor(const CopyCursor& copy) {
  const uint8_t page = display_page();
  const CursorPos editing = text_cursor();
  const bool mark = !graphics_screen();
  const CharAttr under = bios_read_char_attr(page);
  if (mark) bios_write_char_attr(page, under.ch, uint8_t(under.attr ^ SHOWN_ATTR), 1);
  bios_set_cursor_pos(page, copy.row, copy.column);
  const KeyRead key = read_char_vector();
  bios_set_cursor_pos(page, editing.row, editing.column);
  if (mark) bios_write_char_attr(page, under.ch, under.attr, 1);
  return key;
}

// The next key for the main loop, with the copy cursor's keys taken here.
KeyRead next_key(CopyCursor& copy) {
  for (;;) {
    const KeyRead key = copy.on ? read_at_copy_cursor(copy) : read_char_vector();
    if ((key.code >= 0x80 && key.ordinary()) || DATA[ws::VDU_PENDING_COUNT] != 0) return key;
    if (!copy.on) {
      if (key.code != TAB) return key;
      const CursorPos c = text_cursor();
      copy = CopyCursor{true, c.row, c.column};
      continue;
    }
    switch (key.code) {
      case TAB: {
        const uint8_t c = char_at(copy.row, copy.column);
        copy.right();
        return KeyRead{c, c};
      }
      case LEFT: copy.left(); continue;
      case RIGHT: copy.right(); continue;
      case UP: copy.up(); continue;
      case DOWN: copy.down(); continue;
      case SHIFT_TAB: copy.on = false; continue;
      default: return key;
    }
  }
}

constexpr unsigned LAST_INDEX = 255;
constexpr unsigned REPEAT_UNTIL_STOPPED = 255;

struct Editor {
  uint8_t* line;
  unsigned cursor = 0;
  CopyCursor copy;

  // A scroll at the bottom (the column went back by more than one on the
  // same row) carries the copy position up with the screen.
  void echo(uint8_t c) {
    if (!copy.on) {
      write_char_vector(c);
      return;
    }
    const CursorPos before = text_cursor();
    write_char_vector(c);
    const CursorPos after = text_cursor();
    if (after.row == before.row && after.column + 1 < before.column) copy.up();
  }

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

// How many places Up and Down move: the text window's width.
unsigned window_width() {
  const TextWindow w = text_window();
  return w.right >= w.left ? unsigned(w.right - w.left) + 1 : 1;
}

}  // namespace

void read_line(uint16_t buf) {
  Editor ed{DATA + buf, 0, CopyCursor{}};
  ed.line[0] = CR;
  unsigned repeat = 0;
  KeyRead key{};
  for (;;) {
    if (repeat > 0) {
      --repeat;
    } else {
      key = next_key(ed.copy);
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
        case INS:
          repeat = 0;
          flags ^= osf::OVERWRITE;
          set_cursor_shape();
          break;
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
