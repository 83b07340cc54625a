// clear_variables.
#include "values/variables.h"

#include "platform/memory.h"

namespace kry {

void clear_variables() {
  uint16_t top = ld16(ws::TOP);
  st16(ws::LOMEM, top);
  st16(ws::HEAP_TOP, uint16_t(DATA_SEG + ((uint32_t(top) + 15) >> 4)));
  for (uint16_t a = ws::VAR_LIST_HEADS; a < ws::PAGE; a += 2) st16(a, 0);
}

}  // namespace kry
