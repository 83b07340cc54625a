// Loading a program file at PAGE for a new run (CHAIN, RUN "name",
// start-up): a tokenised program as it is, a text source tokenised as it
// loads.
#pragma once
#include <cstdint>

namespace kry {

// Empties the stack, loads the file named by the text at `name` (ended by
// CR, a space or a quote) at PAGE within the free space
// below the stack, checks it and completes its end marker. "No room" when the
// program fills the space; "Bad program" (and the reason on standard error)
// for a file that is neither a program nor text.
void chain_load(uint16_t name);

}  // namespace kry
