// The stop for a part of the emulated PC that is not built yet: a message on
// standard error ("kry: not built yet: ...") and exit code 255, never a
// made-up result.
#pragma once

namespace kry {

constexpr int NOT_YET_EXIT = 255;

[[noreturn]] void pc_not_yet(const char* what);

}  // namespace kry
