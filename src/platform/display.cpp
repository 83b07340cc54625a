// Teletype output to the selected display backend.
#include "platform/display.h"

#include "host/stream_display.h"

namespace kry {

void display_teletype(uint8_t c) { stream_display_char(c); }
void display_teletype_text(const uint8_t* s, unsigned n) { stream_display_text(s, n); }
void display_finish() { stream_display_finish(); }

}  // namespace kry
