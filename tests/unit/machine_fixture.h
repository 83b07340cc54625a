// A freshly started machine for unit tests: a fresh PC and interpreter with
// the test host connected, start-up run with a command tail, and optionally
// a program placed at PAGE. Remembering runs in Check mode: every use of a
// remembered entry is compared with the plain path.
#pragma once
#include <string>
#include <vector>

#include "basic/program/program_lines.h"
#include "basic/program/program_text.h"
#include "basic/remember/remember.h"
#include "pc/memory.h"
#include "support/test_machine.h"

namespace kry::test {

// Tokenises program text and places it at PAGE, as CHAIN would.
inline void load_program_text(const std::string& text) {
  std::vector<uint8_t> src(text.begin(), text.end());
  std::vector<uint8_t> prog = tokenise_program_text(src);
  remember::forget_all(remember::Reason::ProgramChanged);
  copy_to_memory(DATA_BASE + page(), prog.data(), prog.size());
  check_program(true);
}

}  // namespace kry::test
