// Start-up steps, the command-tail copy with its memory-size switch, and the
// memory block.
#include "basic/runtime/startup.h"

#include "basic/screen/screen_modes.h"

#include <string>

#include "basic/runtime/basic_stack.h"
#include "basic/runtime/command_switches.h"
#include "basic/runtime/diagnostics.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/main_loop.h"
#include "basic/runtime/module_code.h"
#include "basic/runtime/print_char.h"
#include "basic/runtime/process_exit.h"
#include "basic/runtime/run_end.h"
#include "basic/program/program_load.h"
#include "basic/runtime/workspace.h"
#include "basic/os/channels.h"
#include "basic/os/device_errors.h"
#include "basic/os/io_vectors.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_memory.h"
#include "pc/dos/dos_process.h"

namespace kry {
namespace {

// Copies the command tail to workspace 0x100 and returns N, the value read at
// the last "/" (0 when there is none).
uint16_t copy_command_tail() {
  const uint32_t psp_base = uint32_t(PSP_SEG) * 16;
  const uint8_t len = rd8(psp_base + psp::TAIL_LENGTH);
  wr8(psp_base + psp::TAIL + len, CR);
  uint32_t s = psp_base + psp::TAIL;
  uint16_t d = ws::STRING_ACCUMULATOR;
  uint16_t n = 0;
  while (rd8(s) == ' ') ++s;
  for (;;) {
    uint8_t c = rd8(s);
    if (c == '/') {
      uint32_t q = s + 1;
      while (rd8(q) == ' ') ++q;
      uint16_t v = 0;
      while (rd8(q) >= '0' && rd8(q) <= '9') v = uint16_t(v * 10 + (rd8(q++) - '0'));
      while (rd8(q) == ' ') ++q;
      n = v;
      if (v != 0) {
        s = q;
        continue;
      }
      DATA[d++] = '/';
      s = q;
      continue;
    }
    DATA[d++] = c;
    ++s;
    if (c == CR) break;
  }
  return n;
}

}  // namespace
uint16_t start_up() {
  install_module_code();
  // Step 1.
  st32(ws::AT_PERCENT, 0x0000090A);
  for (uint16_t a = 4; a < 0x100; ++a) DATA[a] = 0;
  DATA[ws::OPTION_BYTE] = 0x37;
  st16(ws::ERROR_MESSAGE, code::NOTICE_LINE);
  // Step 2: Ctrl-C never aborts the process; the host stand-in is the
  // signal handlers of main. Step 3: device errors never prompt, they are
  // recorded in crit_error.
  dos_set_critical_error_handler(record_critical_error);
  // Step 4.
  for (uint16_t a = 0x0310; a < 0x03A0; ++a) DATA[a] = 0;
  st16(ws::EXEC_BLOCK + 4, PSP_SEG);
  st16(ws::EXEC_BLOCK + 8, PSP_SEG);
  st16(ws::EXEC_BLOCK + 12, PSP_SEG);
  // Step 5.
  const uint16_t n = copy_command_tail();
  // Step 6. Values too small for a working data area are raised, and values
  // whose paragraph arithmetic would wrap are lowered, to the limits.
  uint16_t used = n;
  if (used != 0 && used < MIN_MEMORY_KB) used = MIN_MEMORY_KB;
  if (used > MAX_MEMORY_KB) used = MAX_MEMORY_KB;
  uint32_t top;
  if (used != 0) {
    top = uint32_t(DATA_SEG) + (uint32_t(used) + 3) * 64;
    if (top > 0xFFFF) top = 0xFFFF;
  } else {
    uint32_t dos_top = rd16(uint32_t(PSP_SEG) * 16 + psp::TOP_OF_MEMORY);
    top = dos_top - 0x2000;
    if (top < uint32_t(DATA_SEG) + 0x10C0) top = uint32_t(DATA_SEG) + 0x10C0;
  }
  // Step 7: DOS grants the size or the largest it can.
  uint16_t granted = dos_resize_block(PSP_SEG, uint16_t(top - PSP_SEG));
  uint16_t memory_top = uint16_t(PSP_SEG + granted);
  // Step 8.
  st16(ws::CHAN_BUFFER_SEG, uint16_t(memory_top - 0x110));
  channels_init();
  // Step 9.
  DATA[ws::POLL_COUNTDOWN] = 20;
  st16(ws::EXEC_BLOCK + 2, 0x80);
  st16(ws::EXEC_BLOCK + 6, 0x5C);
  st16(ws::EXEC_BLOCK + 10, 0x6C);
  // Step 10.
  io_init();
  screen_init();  // the mode the display is in, as it is
  // Step 11.
  stack_set_himem((uint32_t(memory_top) - 0xC0 - DATA_SEG) * 16);
  // Step 12.
  st16(ws::PAGE, ws::END);
  g_interp.layout = {n, used, memory_top};
  return n;
}

MemoryLayout memory_layout() { return g_interp.layout; }

namespace {
std::string g_program_label;  // the program word as the user wrote it
}  // namespace

[[noreturn]] void run_module(const Settings& settings) {
  remember::set_mode(settings.remembering);
  start_up();
  g_interp.exit_on_error = settings.exit_on_error;
  g_program_label = settings.program_label;
  start_running();
}

[[noreturn]] void start_running() {
  // Until the runner program is built, its reading of the command line
  // stands in: the switches are applied and the program chained directly.
  const std::string line = command_line_text();
  if (line.empty()) not_yet("the runner's help (name a program: kry PROGRAM)");
  if (line == "/H" || line == "/h" || line == "/?") not_yet("the runner's full help");
  const CommandLine cl = read_command_line();
  const std::string& name = cl.program;
  // The name back where CHAIN reads it (EVAL has used the accumulator).
  std::string text = name + char(CR);
  copy_to_memory(DATA_BASE + ws::STRING_ACCUMULATOR, text.data(), text.size());
  try {
    chain_load(ws::STRING_ACCUMULATOR);
  } catch (const BasicError& e) {
    // A program that cannot be opened or read is named on standard error
    // too, before the BASIC message; /Q silences both.
    if (e.number != err::NO_ROOM) {
      if (cl.quiet) process_exit(e.number);
      tell_stderr("cannot open '" + (g_program_label.empty() ? name : g_program_label) +
                  "': " + expanded_text(code_phys(e.message)));
    }
    report_untrapped_error(e.number);
  }
  interpret();
}

}  // namespace kry
