// The emulated display as the interpreter's output reaches it: the text a
// line printer would see of what the text cursor draws goes to the backend
// as teletype output; a backend that draws the whole screen is offered the
// screen as it changes. A backend whose host output fails ends the process
// with exit code 1 (it has said why on standard error).
#pragma once
#include <cstddef>
#include <cstdint>

namespace kry {

void display_teletype(uint8_t c);
void display_teletype_text(const uint8_t* s, size_t n);
// Offers the screen to a backend that draws it, which shows it when the
// display's rate allows. Cheap when there is no such backend.
void display_refresh();
// Writes out what the backend holds and shows the screen now (before a wait
// for input and before a message on standard error).
void display_flush();
// Once, at the end of the process: the backend shows what it still holds.
// False when its host output failed at any time.
bool display_finish();

}  // namespace kry
