// Channel closing and whole-file reads. Files are opened by the channel layer
// of a later build step; until then no handle above 4 is ever open.
#include "basic/os/channels.h"

#include "basic/os/dos_errors.h"
#include "basic/os/io_vectors.h"
#include "basic/runtime/errors.h"
#include "pc/dos/dos_files.h"

namespace kry {

void close_channel(uint16_t channel) {
  if (channel == 0) {
    poll_pending_if_any();
    return;
  }
  if (channel <= 4) raise_error_text(OwnText::Channel);
  raise_dos_error(6);  // no file handle is open yet
}

void close_every_handle() {}

std::string with_default_extension(const std::string& name) {
  bool ext = false;
  for (char c : name) {
    if (c == '.') ext = true;
    if (c == '\\' || c == '/') ext = false;
  }
  return ext ? name : name + ".KRY";
}

std::vector<uint8_t> read_whole_file(const std::string& name) {
  DosResult open = dos_open(with_default_extension(name), 0x40);
  if (open.failed()) raise_dos_error(open.error);
  const uint16_t handle = uint16_t(open.value);
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  for (;;) {
    DosResult r = dos_read_bytes(handle, chunk, sizeof chunk);
    if (r.failed()) {
      dos_close(handle);
      raise_dos_error(r.error);
    }
    if (r.value == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + r.value);
  }
  dos_close(handle);
  return bytes;
}

}  // namespace kry
