// The one way out of the process.
#pragma once

namespace kry {

// Flushes the keyboard, stops the sound, closes every channel, restores the
// interrupt vectors and ends the process (exit code 0 unless a host signal
// asks for another).
[[noreturn]] void process_exit(int code = 0);

}  // namespace kry
