// A freshly started machine for unit tests: memory cleared, start-up run with
// a command tail, and optionally a program placed at PAGE.
#pragma once
#include <cstring>
#include <string>
#include <vector>

#include "core/program.h"
#include "core/program_text.h"
#include "core/startup.h"
#include "host/host_output.h"
#include "platform/memory.h"

namespace kry::test {

inline void start_machine(const std::string& tail = "") {
  std::memset(MEM, 0, MEM_SIZE);
  dos_load_process(tail);
  start_up();
}

// Tokenises program text and places it at PAGE, as CHAIN would.
inline void load_program_text(const std::string& text) {
  std::vector<uint8_t> src(text.begin(), text.end());
  std::vector<uint8_t> prog = tokenise_program_text(src);
  std::memcpy(DATA + page(), prog.data(), prog.size());
  check_program(true);
}

// Collects what the process writes to standard output while it lives.
struct CapturedOutput {
  std::string text;
  CapturedOutput() { host_capture(&text); }
  ~CapturedOutput() { host_capture(nullptr); }
};

}  // namespace kry::test
