// FN and PROC definitions: the DEF scan and the body a call enters.
#pragma once
#include <cstdint>

namespace kry {

// The body position of the definition named at p (just after the FN or
// PROC token; the record list headed at `head`): the text just after its
// name, or the "(" of its parameter list. p moves past the name. A name that
// is not found yet makes every DEF of the program registered; one that is
// still not found raises "No such FN/PROC".
uint16_t find_body(uint16_t head, uint16_t& p);

}  // namespace kry
