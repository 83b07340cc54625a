// File channels: what the rest of the interpreter needs of them so far.
#pragma once
#include <cstdint>
#include <string>

namespace kry {

// CLOSE#: channel 0 closes every channel but the spool and exec files.
void close_channel(uint16_t channel);
// The process exit's close: every handle from max_handle down to 5.
void close_every_handle();

// Reads the named program file (the default extension ".KRY" added when the
// name has none) into the data area at `dest`, at most `limit` bytes, and
// returns the count. Text source is tokenised as it loads. A missing file
// raises "File not found".
uint32_t load_file(const std::string& name, uint16_t dest, uint32_t limit);

}  // namespace kry
