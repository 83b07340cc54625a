// The plain-stream display backend: what the text cursor shows, as UTF-8 on
// standard output. Line feed is "\n", a carriage return not followed by a line
// feed is "\r", backspace "\b", the bell "\a"; other control codes write nothing.
#pragma once
#include <cstdint>

namespace kry {

void stream_display_char(uint8_t c);
// The same for n characters in order.
void stream_display_text(const uint8_t* s, unsigned n);
// Writes a carriage return still waiting to see whether a line feed follows.
void stream_display_finish();

}  // namespace kry
