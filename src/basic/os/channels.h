// File channels: what the rest of the interpreter needs of them so far.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace kry {

// CLOSE#: channel 0 closes every channel but the spool and exec files.
void close_channel(uint16_t channel);
// The process exit's close: every handle from max_handle down to 5.
void close_every_handle();

// The name with ".KRY" added when its last part has no extension.
std::string with_default_extension(const std::string& name);

// Opens the named file for reading (the default extension added), reads
// all of it and closes it. A missing file raises "File not found"; other
// failures their DOS errors.
std::vector<uint8_t> read_whole_file(const std::string& name);

}  // namespace kry
