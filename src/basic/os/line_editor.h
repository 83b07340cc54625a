// read_line: one line typed for INPUT, with moving, deleting, insert and
// overwrite, the bell for a full line, and Escape. Keys come through the
// read-character vector and every echo goes through the write-character
// vector.
#pragma once
#include <cstdint>

namespace kry {

// Reads a line into the 256 bytes at buf (a 256-byte boundary of the data
// area), ended by a CR; the echo leaves the cursor at the start of the next
// line. Raises "Escape" when Escape ends the line.
void read_line(uint16_t buf);

}  // namespace kry
