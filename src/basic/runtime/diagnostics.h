// Messages of the interpreter itself (not BASIC errors) on standard error,
// which is DOS handle 2: "kry: " and the text, after what the display holds.
#pragma once
#include <string_view>

namespace kry {

// The exit code of a remembered entry that differs from the text in Check
// mode (an internal fault of the interpreter). A part not built yet stops
// through pc_not_yet (pc/not_yet.h) with exit code 255.
constexpr int CHECK_FAILED_EXIT = 70;

void tell_stderr(std::string_view text);
// Tells, then ends the process with the exit code (no process exit steps:
// the run cannot go on).
[[noreturn]] void stop_with_message(std::string_view text, int exit_code);

}  // namespace kry
