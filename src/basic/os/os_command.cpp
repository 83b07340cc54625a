// os_command: the dispatch of one command text.
#include "basic/os/os_command.h"

#include "basic/os/star_table.h"
#include "basic/runtime/main_loop.h"

namespace kry {

// The first character after the spaces picks the route; word keeps the start of the name, so a
// failed table match still hands star_run the whole text.
void os_command(uint16_t p) {
  p = skip_spaces(p);
  const uint8_t c = DATA[p];
  if (c == CR || c == '|') return;
  if (c == '/' || c == '*') return star_run(uint16_t(p + 1));
  if (c == '.') return star_dir(skip_spaces(uint16_t(p + 1)));
  const uint16_t word = p;
  if (const StarEntry* e = match_star_command(p)) return e->handler(skip_spaces(p));
  star_run(word);
}

}  // namespace kry
