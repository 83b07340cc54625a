// Fuzz target: any bytes as a program file. Loading either tokenises text or
// takes the bytes as a program; the check then walks it at PAGE. Nothing may
// crash, hang or touch memory outside the emulated PC.
#include <cstring>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/program.h"
#include "core/program_text.h"
#include "core/startup.h"
#include "host/host_output.h"
#include "platform/memory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string sink;
  static bool started = [] {
    kry::host_capture(&sink);
    kry::dos_load_process("P");
    kry::start_up();
    return true;
  }();
  (void)started;
  sink.clear();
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
  std::memset(kry::DATA + kry::page(), 0xAA, room);
  std::memcpy(kry::DATA + kry::page(), prog.data(), prog.size());
  try {
    kry::check_program(true);
  } catch (const kry::BasicError&) {
  } catch (const kry::ProcessExit&) {
  }
  return 0;
}
