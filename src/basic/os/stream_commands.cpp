// The commands that tie a file to the character streams: *SPOOL and
// *SPOOLON (output copied into a file, spool_handle), *EXEC (input taken
// from a file, exec_handle) and *TYPE (a file sent to the output).
#include "basic/os/channels.h"
#include "basic/os/io_vectors.h"
#include "basic/os/star_commands.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/print_char.h"

namespace kry {
namespace {

uint16_t open_or_not_found(uint16_t p, OpenMode mode) {
  const uint16_t h = open_channel(p, mode);
  if (h == 0) raise_error_text(OwnText::FileNotFound);
  return h;
}

// Ends spooling; with a name, spools to that file from its end on.
void spool_to(uint16_t p, OpenMode mode) {
  if (const uint16_t old = ld16(ws::SPOOL_HANDLE)) {
    st16(ws::SPOOL_HANDLE, 0);
    close_channel(old);
  }
  if (DATA[p] == CR) return;
  const uint16_t h = open_or_not_found(p, mode);
  st16(ws::SPOOL_HANDLE, h);
  ptr_set(h, ext_get(h));
}

}  // namespace

void star_spool(uint16_t p) { spool_to(p, OpenMode::Out); }
void star_spoolon(uint16_t p) { spool_to(p, OpenMode::Up); }

void star_exec(uint16_t p) {
  if (ld16(ws::EXEC_HANDLE) != 0) return;
  st16(ws::EXEC_HANDLE, open_or_not_found(p, OpenMode::In));
}

void star_type(uint16_t p) {
  const uint16_t h = open_or_not_found(p, OpenMode::In);
  for (;;) {
    const ChannelByte b = bget(h);
    if (b.end) break;
    write_char_vector(b.byte);
    escape_poll();
    if (DATA[ws::OS_FLAGS] & osf::ESCAPE_PENDING) break;
  }
  // An Escape that stopped the loop is raised by the close.
  close_channel(h);
  print_newline();
}

}  // namespace kry
