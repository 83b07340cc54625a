// CHAIN's load steps.
#include "core/program_load.h"

#include "core/basic_stack.h"
#include "core/errors.h"
#include "core/program.h"
#include "os/channels.h"

namespace kry {

void chain_load(const std::string& name) {
  stack_empty();
  int64_t space = free_space();
  if (space < 0) raise_error(err::NO_ROOM);
  if (space > 0x10000) space = 0x10000;
  int64_t limit = space - page();
  // With PAGE above the free space nothing may be read over the stack.
  if (limit <= 0) raise_error(err::NO_ROOM);
  uint32_t n = load_file(name, page(), uint32_t(limit));
  if (n == uint32_t(limit)) raise_error(err::NO_ROOM);
  check_program(true);
}

}  // namespace kry
