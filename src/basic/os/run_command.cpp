// *RUN (and every command word the star table does not know): a command
// line for the DOS command processor, through the command tail of the
// interpreter's program segment prefix and exec_block; *BYE and *QUIT.
#include "basic/os/dos_errors.h"
#include "basic/os/io_vectors.h"
#include "basic/os/star_commands.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/print_char.h"
#include "basic/runtime/process_exit.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_process.h"

namespace kry {
namespace {

constexpr std::string_view RUN_SWITCH = "/C";
// The tail holds a count byte and 127 bytes: "/C", the command, its CR.
constexpr unsigned LONGEST_COMMAND = psp::MAX_TAIL - 2;
constexpr std::string_view COMSPEC = "COMSPEC=";
constexpr std::string_view DEFAULT_PROCESSOR = "\\COMMAND.COM";
// How far the environment block is searched (DOS allows 32 KB).
constexpr uint32_t ENVIRONMENT_LIMIT = 0x8000;
constexpr unsigned PROCESSOR_NAME_LIMIT = 128;

namespace eb {
constexpr uint16_t ENVIRONMENT = 0, TAIL_OFFSET = 2, TAIL_SEGMENT = 4;
}

// The value of COMSPEC in the environment block at env, copied into out;
// its length, or 0 when there is none.
size_t command_processor(uint16_t env, char (&out)[PROCESSOR_NAME_LIMIT]) {
  const uint32_t base = para_phys(env);
  uint32_t i = 0;
  while (i < ENVIRONMENT_LIMIT && rd8(base + i) != 0) {
    bool named = true;
    for (size_t k = 0; k < COMSPEC.size() && named; ++k)
      named = rd8(base + i + uint32_t(k)) == uint8_t(COMSPEC[k]);
    if (named) {
      size_t n = 0;
      for (uint32_t a = base + i + uint32_t(COMSPEC.size()); n < sizeof out && rd8(a) != 0; ++a)
        out[n++] = char(rd8(a));
      return n;
    }
    while (i < ENVIRONMENT_LIMIT && rd8(base + i) != 0) ++i;
    ++i;
  }
  return 0;
}

}  // namespace

void star_run(uint16_t p) {
  unsigned n = 0;
  while (DATA[uint16_t(p + n)] != CR) {
    if (++n > LONGEST_COMMAND) raise_error(err::STRING_TOO_LONG);
  }
  // "/C" and the command, its CR included, as the command tail.
  const uint32_t tail = seg_phys(ld16(ws::EXEC_BLOCK + eb::TAIL_SEGMENT),
                                 ld16(ws::EXEC_BLOCK + eb::TAIL_OFFSET));
  char text[psp::MAX_TAIL + 1];
  RUN_SWITCH.copy(text, RUN_SWITCH.size());
  for (unsigned i = 0; i <= n; ++i) text[RUN_SWITCH.size() + i] = char(DATA[uint16_t(p + i)]);
  const size_t length = RUN_SWITCH.size() + n;
  wr8(tail, uint8_t(length));
  copy_to_memory(tail + 1, text, length + 1);

  const uint16_t env = rd16(uint32_t(PSP_SEG) * 16 + psp::ENVIRONMENT);
  char processor[PROCESSOR_NAME_LIMIT];
  size_t named = command_processor(env, processor);
  if (named == 0) named = DEFAULT_PROCESSOR.copy(processor, DEFAULT_PROCESSOR.size());
  st16(ws::EXEC_BLOCK + eb::ENVIRONMENT, env);
  dos_checked(dos_exec(std::string_view(processor, named), std::string_view(text, length + 1)));
  escape_poll();
  poll_pending_if_any();
  print_newline();
}

[[noreturn]] void star_bye(uint16_t) { process_exit(); }

}  // namespace kry
