// *KEY: the function-key strings in key_strings. The keyboard layer
// builds it; until then it stops with "not built yet".
#include "basic/os/star_commands.h"
#include "basic/runtime/errors.h"

namespace kry {

void star_key(uint16_t) { not_yet("*KEY"); }

}  // namespace kry
