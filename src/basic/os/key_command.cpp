// *KEY: the function-key strings (the keyboard layer's command).
#include "basic/os/star_commands.h"
#include "basic/runtime/errors.h"

namespace kry {

void star_key(uint16_t) { not_yet("*KEY"); }

}  // namespace kry
