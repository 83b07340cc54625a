// Loading a program file at PAGE for a new run (CHAIN, RUN "name", start-up).
#pragma once
#include <string>

namespace kry {

// Empties the stack, loads the named file at PAGE within the free space
// below the stack, checks it and completes its end marker. "No room" when the
// file fills the space.
void chain_load(const std::string& name);

}  // namespace kry
