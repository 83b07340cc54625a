// The line-printer text of the screen: what the text cursor draws, as a
// stream of characters and a few movements, for the stream display backend.
// Rules:
// - a character drawn on the line continues it; cells the cursor moved over
//   to the right are sent as spaces, or as the screen now shows them where
//   the line has sent them before (after a return to its start);
// - a line feed is "\n"; a carriage return is "\r"; a character drawn left
//   of where the line had got to goes back with backspaces (to column 0 by
//   "\r");
// - the cursor's wrap at the window's right edge, and the scroll that
//   follows it, send nothing: a long line stays one line;
// - any other way to another row (up a line, a jump with VDU 31, home, a
//   cleared window or a new mode) ends the line with "\n" when it holds
//   text, and the next character starts a new one;
// - the bell is sent as 7.
// Glyphs of codes 0 to 31 and 127 drawn on the screen are sent as a 0 byte
// followed by the code, so that they are not taken for movements.
#pragma once
#include <cstdint>

namespace kry {

void stream_char(uint8_t c, uint8_t row, uint8_t column);
void stream_line_feed(uint8_t row);
void stream_carriage_return();
void stream_wrap(uint8_t row, uint8_t column);
// The cursor left the line by a movement a stream cannot show.
void stream_left_line();
void stream_bell();
// A new machine: the stream is at the start of a line.
void stream_reset();

}  // namespace kry
