// The commands that change only the interpreter's settings or report its
// version: *HELP, *OPT, *ESC, *EGA, *FX, *TV and *EDIT. They touch
// output_redirect and the Escape and EGA bits of os_flags.
#include "basic/os/command_args.h"
#include "basic/os/io_vectors.h"
#include "basic/os/star_commands.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/module_code.h"
#include "basic/runtime/print_char.h"

namespace kry {
namespace {

// "O" is stepped over (so ON reads as 0 and OFF as FF), then a hexadecimal
// number: true for 0.
bool reads_as_on(uint16_t p) {
  if (fold_upper(DATA[p]) == 'O') p = uint16_t(p + 1);
  return read_hex(p).value == 0;
}

void set_flag(uint8_t bit, bool on) {
  if (on) DATA[ws::OS_FLAGS] |= bit;
  else DATA[ws::OS_FLAGS] &= uint8_t(~bit);
}

}  // namespace

void star_help(uint16_t p) {
  if (DATA[p] == CR) {
    print_inline_text(VERSION_LINE);
    print_newline();
    return;
  }
  // With an argument the whole command, word included, is DOS's HELP.
  while (fold_upper(DATA[p]) != 'H') p = uint16_t(p - 1);
  star_run(p);
}

void star_opt(uint16_t p) { st16(ws::OUTPUT_REDIRECT, read_decimal(p)); }

void star_esc(uint16_t p) { set_flag(osf::ESCAPE_DISABLED, !reads_as_on(p)); }

void star_ega(uint16_t p) { set_flag(osf::EGA, reads_as_on(p)); }

void star_fx(uint16_t p) {
  if (read_decimal(p) == 15) flush_input();
}

void star_tv(uint16_t) {}

void star_edit(uint16_t p) {
  (void)read_decimal(p);
  raise_error(err::SYNTAX);
}

}  // namespace kry
