// Standard output of the process, buffered, with failures reported on
// standard error. The only code that writes file descriptor 1.
#pragma once
#include <cstddef>
#include <string>
#include <string_view>

namespace kry {

void host_out(std::string_view bytes);
void host_out_byte(char c);
// Writes everything buffered; a failure is reported on standard error.
void host_flush();
// While a sink is set, output is appended to it instead of standard output
// (tests read what the process would have written).
void host_capture(std::string* sink);

}  // namespace kry
