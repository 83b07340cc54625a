// The emulated PC as a whole: its first state, and the host it shows itself on.
#pragma once

namespace kry::host {
struct Host;
}

namespace kry {

// Puts the whole PC back into its power-on state: memory and its watch
// cleared, no open files, the clock unset, the display adapter in video
// mode 3 with its screen cleared, the display backend empty.
void pc_reset();

// Connects the PC to the host backends (main.cpp and the tests).
void pc_connect(const host::Host& host);

}  // namespace kry
