// The emulated display as a backend sees it: the page on show, the colours
// the palette and colour registers make, the cursor. Reads the adapter and
// its memory; changes nothing.
#pragma once
#include "host/interfaces.h"

namespace kry {

// The screen now. The pixels of a graphics mode are decoded into a buffer
// the PC owns, valid until the next call.
const host::ScreenView& screen_view();

}  // namespace kry
