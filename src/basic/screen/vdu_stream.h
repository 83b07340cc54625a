// vdu_write: the last stage of character output bound for the screen. A
// byte is a character or one of 32 control codes, some of which take
// parameter bytes; a partly received sequence is kept between calls.
#pragma once
#include <cstdint>

namespace kry {

void vdu_write(uint8_t c);
// vdu_write of n characters in order.
void vdu_write_text(const uint8_t* s, unsigned n);
// Abandons a partly received VDU sequence (the untrapped-error path).
void vdu_reset_queue();

// Parameter bytes of each control code 0 to 31.
inline constexpr uint8_t VDU_PARAM_COUNTS[32] = {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                                 0, 1, 2, 5, 0, 0, 1, 9, 8, 5, 0, 1, 4, 4, 0, 2};

}  // namespace kry
