// The emulated display as the interpreter's output reaches it. Until the text
// screen is emulated, characters go straight to the stream backend as
// teletype output.
#pragma once
#include <cstdint>

namespace kry {

void display_teletype(uint8_t c);
void display_teletype_text(const uint8_t* s, unsigned n);
// Called once at process exit: the backend writes what it still holds.
void display_finish();

}  // namespace kry
