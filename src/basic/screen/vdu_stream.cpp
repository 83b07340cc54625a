// The VDU stream. Control codes and their parameter bytes are interpreted once
// the screen is built; until then every byte is teletype output.
#include "basic/screen/vdu_stream.h"

#include "basic/runtime/workspace.h"
#include "pc/display/display.h"

namespace kry {

void vdu_write(uint8_t c) { display_teletype(c); }

void vdu_write_text(const uint8_t* s, unsigned n) { display_teletype_text(s, n); }

void vdu_reset_queue() { DATA[ws::VDU_PENDING_COUNT] = 0; }

}  // namespace kry
