// Fuzz target: any bytes as a program file. Loading either tokenises text or
// takes the bytes as a program; the check then walks it at PAGE. Nothing may
// crash, hang or touch memory outside the emulated PC.
#include <cstring>
#include <string>
#include <vector>

#include "basic/program/program_lines.h"
#include "basic/program/program_text.h"
#include "basic/runtime/errors.h"
#include "support/test_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string sink;
  static bool started = [] {
    kry::test::g_child_processes_allowed = false;
    kry::test::test_host().out.capture(&sink);
    return true;
  }();
  (void)started;
  sink.clear();
  kry::test::start_machine("P", kry::remember::Mode::On);
  std::span<const uint8_t> in(data, size);
  std::vector<uint8_t> prog;
  if (kry::is_tokenised_program(in)) {
    prog.assign(data, data + size);
  } else {
    try {
      prog = kry::tokenise_program_text(in);
    } catch (const kry::TextProgramError&) {
      return 0;
    }
    // A tokenised text always lists and re-tokenises to the same bytes.
    std::string listing = kry::list_program(prog);
    std::vector<uint8_t> again = kry::tokenise_program_text(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(listing.data()), listing.size()));
    if (again != prog) __builtin_trap();
  }
  const uint32_t room = 0x10000 - kry::page();
  if (prog.size() > room) prog.resize(room);
  kry::fill_memory(kry::DATA_BASE + kry::page(), 0xAA, room);
  kry::copy_to_memory(kry::DATA_BASE + kry::page(), prog.data(), prog.size());
  try {
    kry::check_program(true);
  } catch (const kry::BasicError&) {
  } catch (const kry::ProcessExit&) {
  }
  return 0;
}
