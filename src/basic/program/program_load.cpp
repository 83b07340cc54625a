// CHAIN's load steps.
#include "basic/program/program_load.h"

#include <vector>

#include "basic/os/channels.h"
#include "basic/os/file_names.h"
#include "basic/program/program_lines.h"
#include "basic/program/program_text.h"
#include "basic/remember/remember.h"
#include "basic/runtime/basic_stack.h"
#include "basic/runtime/diagnostics.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/print_char.h"
#include "basic/runtime/process_exit.h"
#include "pc/dos/dos_files.h"

namespace kry {
namespace {

[[noreturn]] void bad_program(const std::string& detail) {
  if (!detail.empty()) tell_stderr(detail);
  print_inline_text("Bad program");
  print_newline();
  process_exit();
}

// The file being loaded as the host names it (for messages).
std::string loaded_file_name() {
  const ResolvedName r = dos_resolve(stored_name());
  return r.error == 0 ? r.path : std::string(stored_name());
}

// A text source (whole in memory at PAGE) tokenised in its place.
void tokenise_in_place(uint32_t n, uint32_t limit) {
  const std::vector<uint8_t> text(DATA + page(), DATA + page() + n);
  if (!is_program_text(text))
    bad_program(loaded_file_name() + ": neither a tokenised program nor text (a NUL at byte " +
                std::to_string(first_nul(text) + 1) + ")");
  std::vector<uint8_t> program;
  try {
    program = tokenise_program_text(text);
  } catch (const TextProgramError& e) {
    bad_program(loaded_file_name() + " line " + std::to_string(e.line) + ": " + e.what());
  }
  if (program.size() >= limit) raise_error(err::NO_ROOM);
  copy_to_memory(DATA_BASE + page(), program.data(), program.size());
}

}  // namespace

void chain_load(uint16_t name) {
  stack_empty();
  int64_t space = free_space();
  if (space < 0) raise_error(err::NO_ROOM);
  if (space > 0x10000) space = 0x10000;
  int64_t limit = space - page();
  // With PAGE above the free space nothing may be read over the stack.
  if (limit <= 0) raise_error(err::NO_ROOM);
  remember::forget_all(remember::Reason::ProgramChanged);
  const uint32_t n = load_file(name, DATA_BASE + page(), uint32_t(limit));
  if (n == uint32_t(limit)) raise_error(err::NO_ROOM);
  if (!is_tokenised_program(std::span<const uint8_t>(DATA + page(), n)))
    tokenise_in_place(n, uint32_t(limit));
  check_program(true);
}

}  // namespace kry
