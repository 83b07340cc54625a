// CHAIN's load steps.
#include "basic/program/program_load.h"

#include <vector>

#include "basic/os/channels.h"
#include "basic/program/program_lines.h"
#include "basic/program/program_text.h"
#include "basic/remember/remember.h"
#include "basic/runtime/basic_stack.h"
#include "basic/runtime/diagnostics.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/print_char.h"
#include "basic/runtime/process_exit.h"

namespace kry {
namespace {

[[noreturn]] void bad_program(const std::string& detail) {
  if (!detail.empty()) tell_stderr(detail);
  print_inline_text("Bad program");
  print_newline();
  process_exit();
}

// The program bytes of a file: a tokenised program as it is, text tokenised.
std::vector<uint8_t> program_bytes(const std::string& name) {
  std::vector<uint8_t> bytes = read_whole_file(name);
  if (is_tokenised_program(bytes)) return bytes;
  if (!is_program_text(bytes)) bad_program("");
  try {
    return tokenise_program_text(bytes);
  } catch (const TextProgramError& e) {
    bad_program(with_default_extension(name) + " line " + std::to_string(e.line) + ": " +
                e.what());
  }
}

}  // namespace

void chain_load(const std::string& name) {
  stack_empty();
  int64_t space = free_space();
  if (space < 0) raise_error(err::NO_ROOM);
  if (space > 0x10000) space = 0x10000;
  int64_t limit = space - page();
  // With PAGE above the free space nothing may be read over the stack.
  if (limit <= 0) raise_error(err::NO_ROOM);
  const std::vector<uint8_t> bytes = program_bytes(name);
  const uint32_t n = bytes.size() < uint64_t(limit) ? uint32_t(bytes.size()) : uint32_t(limit);
  remember::forget_all(remember::Reason::ProgramChanged);
  copy_to_memory(DATA_BASE + page(), bytes.data(), n);
  if (n == uint32_t(limit)) raise_error(err::NO_ROOM);
  check_program(true);
}

}  // namespace kry
