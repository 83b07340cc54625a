// The process as DOS sees it: the program segment prefix that the loader
// builds, termination with an exit code, and a termination asked for from
// outside (a host signal standing for Ctrl-Break at the console).
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "pc/memory.h"

namespace kry {

// Program segment prefix fields.
namespace psp {
constexpr uint16_t TOP_OF_MEMORY = 0x02;
constexpr uint16_t ENVIRONMENT = 0x2C;  // the environment block's segment
constexpr uint16_t TAIL_LENGTH = 0x80;
constexpr uint16_t TAIL = 0x81;
constexpr unsigned MAX_TAIL = 126;
}  // namespace psp

// The process's environment block: the paragraphs just below the PSP. It
// holds COMSPEC, the emulated command processor, and after the variables
// (DOS 3 and later) a count of 1 and the program's own name.
constexpr uint16_t ENVIRONMENT_SEG = PSP_SEG - 0x10;
constexpr std::string_view COMMAND_PROCESSOR = "C:\\COMMAND.COM";
constexpr std::string_view MODULE_NAME = "C:\\KRY.EXE";

// What the DOS loader does before the module's first instruction: the PSP
// with INT 20h, the top of memory, the environment and the command tail (at
// most 126 characters, ended by CR), and the process's memory block.
void dos_load_process(const std::string& command_tail);

// Leaving the process (service 4Ch): caught where the process was started.
struct ProcessExit {
  int code;
};
[[noreturn]] void dos_terminate(int code);

// A termination the host asks for: a signal (SIGINT, SIGTERM, SIGHUP), set
// from a signal handler, or CLOSE_REQUEST when the window has been closed,
// set from the window's thread; noticed by the program at its next poll.
constexpr int CLOSE_REQUEST = -1;
inline std::atomic<int> g_termination_signal{0};
static_assert(std::atomic<int>::is_always_lock_free, "set from a signal handler");
inline void request_termination(int signal) { g_termination_signal = signal; }
// The exit code a termination request ends the process with: 128 plus the
// signal, and 0 for a closed window, which ends the program as *BYE does.
constexpr int termination_exit_code(int request) { return request == CLOSE_REQUEST ? 0 : 128 + request; }

}  // namespace kry
