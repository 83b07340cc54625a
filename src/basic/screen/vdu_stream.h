// vdu_write: the last stage of character output bound for the screen.
#pragma once
#include <cstdint>

namespace kry {

void vdu_write(uint8_t c);
// vdu_write of n characters in order.
void vdu_write_text(const uint8_t* s, unsigned n);
// Abandons a partly received VDU sequence (the untrapped-error path).
void vdu_reset_queue();

}  // namespace kry
