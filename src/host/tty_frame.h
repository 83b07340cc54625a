// The emulated screen as terminal escape sequences, without the terminal:
// a frame compares the screen with what the terminal shows and writes only
// the cells that changed, moving the terminal's cursor and changing its
// colours and attributes as little as it can; notices in place of the
// screen when the terminal is too small or the mode is graphics; and the
// text of the final screen for the normal screen at exit. Everything writes
// into a fixed buffer without allocating, so the crash handler can use it.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/interfaces.h"

namespace kry::host {

// Bytes into a buffer of fixed size; what does not fit is dropped (callers
// size the buffer by tty_buffer_size).
struct TextOut {
  char* p;
  size_t cap;
  size_t len = 0;
  void add(const char* s, size_t n);
  void add(const char* s);
  void put(char c) {
    if (len < cap) p[len++] = c;
  }
  void number(unsigned v);
};

// A buffer large enough for any frame or final screen of a grid this size
// on a terminal this wide.
size_t tty_buffer_size(unsigned columns, unsigned rows, unsigned term_columns);

// How the terminal shows colours that are not the standard sixteen.
enum class ColourDepth : uint8_t { Cube256, TrueColour };

// The screen's colours are the standard sixteen of a colour text mode.
bool standard_colours(const Rgb (&colours)[16]);

// The nearest colour of the 256-colour palette's cube and grey ramp.
uint8_t nearest_256(Rgb c);

// What decides how an attribute looks on the terminal.
struct TtyStyle {
  bool monochrome = false, blink = true;
  bool standard = true;  // the standard sixteen colours: the terminal's own
  ColourDepth depth = ColourDepth::Cube256;
  Rgb colours[16] = {};
};
TtyStyle tty_style(const ScreenView& v, ColourDepth depth);

// What the terminal shows now, and the terminal's state.
struct TtyFrame {
  uint16_t term_columns = 80, term_rows = 24;
  ColourDepth depth = ColourDepth::Cube256;
  // False: what the terminal shows is unknown, the next frame draws it all.
  bool known = false;
  // The grid on the terminal and its cells (character and attribute pairs).
  uint8_t columns = 0, rows = 0;
  std::vector<uint8_t> cells;
  // What decides the look of an attribute, as last drawn.
  TtyStyle style;
  // The notice on show (0: none; else what it says, as a key).
  uint64_t notice = 0;
  // The terminal's cursor: where it is (-1: not known), its attribute state
  // (-1: not known), whether it is shown and its shape (0: not known).
  int at_row = -1, at_column = -1;
  int attribute = -1;
  bool cursor_shown = true;
  uint8_t cursor_shape = 0;
};

// Appends what brings the terminal from what it shows to the view (the
// frame's cells are allocated only when the grid changes).
void tty_frame(TtyFrame& f, const ScreenView& v, TextOut& out);

// The notice a terminal smaller than the grid shows.
void tty_small_notice(char* line, size_t cap, unsigned columns, unsigned rows, unsigned term_columns,
                      unsigned term_rows);

// The final screen as lines of text for the normal screen: each row without
// its trailing blanks, the blank rows at the end dropped; with colour, the
// attributes other than plain light grey on black as escape sequences, and
// blanks on a background other than black kept. A graphics mode gives one
// line saying so.
void tty_final_screen(const ScreenView& v, bool colour, ColourDepth depth, TextOut& out);

}  // namespace kry::host
