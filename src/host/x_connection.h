// The X server's connection as Xlib keeps it for the window: what happens
// when it breaks. Kept apart, so that Xlib's macros stay out of the rest.
#pragma once

namespace kry::host {

// When the X connection breaks (the server gone), Xlib calls `lost`, on the
// thread that found it, and ends the process if `lost` returns.
void on_x_connection_lost(void (*lost)());

}  // namespace kry::host
