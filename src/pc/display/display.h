// The emulated display as the interpreter's output reaches it. Until the text
// screen is emulated, characters go to the display backend as teletype
// output. A backend whose host output fails ends the process with exit
// code 1 (it has said why on standard error).
#pragma once
#include <cstddef>
#include <cstdint>

namespace kry {

void display_teletype(uint8_t c);
void display_teletype_text(const uint8_t* s, size_t n);
// Writes out what the backend holds (before a message on standard error).
void display_flush();
// Once, at the end of the process: the backend shows what it still holds.
// False when its host output failed at any time.
bool display_finish();

}  // namespace kry
