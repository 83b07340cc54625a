// The DOS loader's PSP and the terminate service.
#include "pc/dos/dos_process.h"

#include "pc/dos/dos_memory.h"
#include "pc/memory.h"

namespace kry {

void dos_load_process(const std::string& tail) {
  const uint32_t psp_base = uint32_t(PSP_SEG) * 16;
  fill_memory(psp_base, 0, 256);
  wr8(psp_base, 0xCD);  // INT 20h, as DOS starts every PSP
  wr8(psp_base + 1, 0x20);
  wr16(psp_base + psp::TOP_OF_MEMORY, DOS_TOP_SEG);
  wr16(psp_base + psp::ENVIRONMENT, ENVIRONMENT_SEG);
  std::string env = "COMSPEC=";
  env += COMMAND_PROCESSOR;
  env += '\0';
  env += '\0';     // the end of the variables
  env += '\x01';  // one string follows: the program's name
  env += '\0';
  env += MODULE_NAME;
  env += '\0';
  const uint32_t env_base = uint32_t(ENVIRONMENT_SEG) * 16;
  fill_memory(env_base, 0, 256);
  copy_to_memory(env_base, env.data(), env.size());
  const size_t n = tail.size() < psp::MAX_TAIL ? tail.size() : psp::MAX_TAIL;
  wr8(psp_base + psp::TAIL_LENGTH, uint8_t(n));
  copy_to_memory(psp_base + psp::TAIL, tail.data(), n);
  wr8(psp_base + psp::TAIL + uint32_t(n), 0x0D);
  dos_memory_init(PSP_SEG, DOS_TOP_SEG);
}

[[noreturn]] void dos_terminate(int code) { throw ProcessExit{code}; }

}  // namespace kry
