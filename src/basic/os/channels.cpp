// Opening, closing, byte reads and writes, position, extent and end of file
// of channels, over the DOS file services; the buffered handles keep their
// state in their ChannelBuffer records in memory, and their file bytes move
// between the file and the buffer 252 at a time through dos_read/dos_write.
#include "basic/os/channels.h"

#include <string>

#include "basic/os/command_args.h"
#include "basic/os/dos_errors.h"
#include "basic/os/file_names.h"
#include "basic/os/io_vectors.h"
#include "basic/runtime/diagnostics.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/main_loop.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_files.h"

namespace kry {
namespace {

using namespace chanbuf;

constexpr uint8_t OPENIN_MODE = 0x40;  // read only, deny none
constexpr uint8_t OPENUP_MODE = 0x22;  // read and write, deny write
// What write_back reports for a write that wrote fewer bytes than asked.
constexpr uint16_t SHORT_WRITE = 0xFFFF;

// An open of an existing file; a mode that DOS refuses as an access code is
// tried once more with its access bits alone.
DosResult open_existing(std::string_view name, uint8_t mode) {
  DosResult r = dos_open(name, mode);
  if (r.error == dos_error::INVALID_ACCESS) r = dos_open(name, uint8_t(mode & 3));
  return r;
}

// Writes indices 4 to buf_dirty back where the buffer came from and leaves
// the file pointer after the data the last fill read. Returns 0, a DOS
// error, or SHORT_WRITE.
uint16_t write_back(uint16_t h, ChannelBuffer b) {
  const uint8_t dirty = b.dirty(), last = b.last();
  if (dirty < FIRST_DATA) return 0;
  if (last > FIRST_DATA - 1) {
    DosResult r = dos_seek(h, 1, -int32_t(last - (FIRST_DATA - 1)));
    if (r.failed()) return r.error;
  }
  const uint16_t count = uint16_t(dirty - (FIRST_DATA - 1));
  DosResult w = dos_write(h, b.at + FIRST_DATA, count);
  if (w.failed()) return w.error;
  if (w.value < count) return SHORT_WRITE;
  if (last > dirty) {
    DosResult r = dos_seek(h, 1, int32_t(last - dirty));
    if (r.failed()) return r.error;
  }
  b.set(b.pos(), 0, 0);
  return 0;
}

// A failed flush or fill: the buffer's bytes are dropped (the buffer set
// empty, so that stale bytes are never written later) and the error raised.
[[noreturn]] void buffer_failed(ChannelBuffer b, uint16_t error) {
  b.set_empty();
  if (error == SHORT_WRITE) {
    poll_pending_if_any();
    raise_error_text(OwnText::DiskFull);
  }
  raise_dos_error(error);
}

// The buffer's written bytes to the file (the steps of a flush); the
// caller then refills the buffer or sets it empty.
void write_back_or_raise(uint16_t h, ChannelBuffer b) {
  if (const uint16_t e = write_back(h, b)) buffer_failed(b, e);
}

// Flushes, then reads the next 252 bytes of the file into indices 4 on.
// Returns the count read. A write-only handle (refused the read) fills with
// nothing, so that writing to it still works.
unsigned fill_buffer(uint16_t h, ChannelBuffer b, bool for_writing) {
  write_back_or_raise(h, b);
  wr8(b.at + FIRST_DATA, 0);
  DosResult r = dos_read(h, b.at + FIRST_DATA, DATA_BYTES);
  if (r.failed()) {
    if (!(for_writing && r.error == dos_error::ACCESS_DENIED)) buffer_failed(b, r.error);
    r.value = 0;
  }
  b.set(FIRST_DATA, uint8_t(FIRST_DATA - 1 + r.value), 0);
  return r.value;
}

// The channel's position given the DOS file pointer.
uint32_t position_from(uint16_t channel, uint32_t file_pointer) {
  if (!is_buffered(channel)) return file_pointer;
  const ChannelBuffer b = channel_buffer(channel);
  if (b.last() == 0) return file_pointer;
  return file_pointer + uint32_t(int32_t(b.pos()) - int32_t(b.last()));
}

void check_not_zero(uint16_t channel) {
  if (channel == 0) raise_error_text(OwnText::Channel);
}

}  // namespace

uint16_t open_channel(uint16_t& p, OpenMode mode) {
  parse_file_name(p, true);
  const std::string_view name = stored_name();
  DosResult r;
  if (DATA[p] == '=') {
    ++p;
    r = open_existing(name, uint8_t(read_hex(p).value));
  } else if (mode == OpenMode::Out) {
    r = dos_create(name, 0);
  } else {
    r = open_existing(name, mode == OpenMode::In ? OPENIN_MODE : OPENUP_MODE);
  }
  if (r.error == dos_error::FILE_NOT_FOUND) return 0;
  dos_checked(r);
  const uint16_t h = uint16_t(r.value);
  if (h > ld16(ws::MAX_HANDLE)) st16(ws::MAX_HANDLE, h);
  if (is_buffered(h)) channel_buffer(h).set_empty();
  return h;
}

void close_channel(uint16_t channel) {
  if (channel == 0) {
    const uint16_t spool = ld16(ws::SPOOL_HANDLE), exec = ld16(ws::EXEC_HANDLE);
    for (uint16_t h = ld16(ws::MAX_HANDLE); h >= FIRST_HANDLE; --h) {
      if (h != spool && h != exec) {
        if (is_buffered(h)) write_back_or_raise(h, channel_buffer(h));
        (void)dos_close(h);
        if (is_buffered(h)) channel_buffer(h).set_empty();
      }
      st16(ws::MAX_HANDLE, uint16_t(h - 1));
    }
    st16(ws::MAX_HANDLE, FIRST_HANDLE - 1);
  } else if (channel < FIRST_HANDLE) {
    raise_error_text(OwnText::Channel);
  } else {
    if (is_buffered(channel)) write_back_or_raise(channel, channel_buffer(channel));
    dos_checked(dos_close(channel));
    if (is_buffered(channel)) channel_buffer(channel).set_empty();
  }
  poll_pending_if_any();
}

void close_every_handle() {
  uint16_t top = ld16(ws::MAX_HANDLE);
  // CLOSE#0 leaves the spool and exec files open above max_handle.
  for (uint16_t h : {ld16(ws::SPOOL_HANDLE), ld16(ws::EXEC_HANDLE)})
    if (h > top) top = h;
  if (top >= DOS_HANDLES) top = DOS_HANDLES - 1;
  for (uint16_t h = top; h >= FIRST_HANDLE; --h) {
    if (is_buffered(h)) {
      const ChannelBuffer b = channel_buffer(h);
      if (write_back(h, b) != 0)
        tell_stderr("channel " + std::to_string(h) + ": the last " +
                    std::to_string(b.dirty() - (FIRST_DATA - 1)) +
                    " bytes written could not be saved");
      b.set_empty();
    }
    (void)dos_close(h);
  }
  st16(ws::MAX_HANDLE, FIRST_HANDLE - 1);
}

void channels_init() {
  for (uint16_t h = FIRST_HANDLE; h <= LAST_HANDLE; ++h) channel_buffer(h).set_empty();
}

ChannelByte bget(uint16_t channel) {
  if (is_buffered(channel)) {
    const ChannelBuffer b = channel_buffer(channel);
    const uint8_t pos = b.pos();
    if (pos < b.last()) {
      wr8(b.at + POS, uint8_t(pos + 1));
      return ChannelByte{rd8(b.at + pos + 1), false};
    }
    const unsigned n = fill_buffer(channel, b, false);
    return ChannelByte{rd8(b.at + FIRST_DATA), n == 0};
  }
  check_not_zero(channel);
  uint8_t c = 0;
  const DosResult r = dos_checked(dos_read_bytes(channel, &c, 1));
  return ChannelByte{c, r.value == 0};
}

void bput(uint16_t channel, uint8_t byte) {
  if (is_buffered(channel)) {
    const ChannelBuffer b = channel_buffer(channel);
    uint8_t pos = uint8_t(b.pos() + 1);
    if (pos == 0) {
      // Empty or full: the bytes around the ones written are kept.
      fill_buffer(channel, b, true);
      pos = FIRST_DATA;
    }
    wr8(b.at + pos, byte);
    wr8(b.at + POS, pos);
    wr8(b.at + DIRTY, pos);
    return;
  }
  check_not_zero(channel);
  const DosResult r = dos_checked(dos_write_bytes(channel, &byte, 1));
  if (r.value == 0) {
    poll_pending_if_any();
    raise_error_text(OwnText::DiskFull);
  }
}

void flush_buffer(uint16_t h) {
  const ChannelBuffer b = channel_buffer(h);
  if (b.dirty() < FIRST_DATA) return;
  const uint32_t at = ptr_get(h);
  write_back_or_raise(h, b);
  b.set_empty();
  dos_checked(dos_seek(h, 0, int32_t(at)));
}

uint32_t ptr_get(uint16_t channel) {
  return position_from(channel, dos_checked(dos_seek(channel, 1, 0)).value);
}

void ptr_set(uint16_t channel, uint32_t position) {
  if (is_buffered(channel)) {
    const ChannelBuffer b = channel_buffer(channel);
    write_back_or_raise(channel, b);
    b.set_empty();
  }
  dos_checked(dos_seek(channel, 0, int32_t(position)));
}

uint32_t ext_get(uint16_t channel) {
  const uint32_t here = dos_checked(dos_seek(channel, 1, 0)).value;
  const uint32_t size = dos_checked(dos_seek(channel, 2, 0)).value;
  dos_checked(dos_seek(channel, 0, int32_t(here)));
  const uint32_t at = position_from(channel, here);
  return at > size ? at : size;
}

bool eof_test(uint16_t channel) {
  if (dos_checked(dos_input_status(channel)).value != 0) return false;
  if (!is_buffered(channel)) return true;
  const ChannelBuffer b = channel_buffer(channel);
  return b.pos() >= b.last();
}

uint32_t load_file(uint16_t& p, uint32_t dest, uint32_t limit) {
  parse_file_name(p, true);
  const uint16_t h = uint16_t(dos_checked(open_existing(stored_name(), OPENIN_MODE)).value);
  uint32_t total = 0;
  while (total < limit) {
    const uint16_t chunk = uint16_t(limit - total < 0xFFFF ? limit - total : 0xFFFF);
    const DosResult r = dos_read(h, dest + total, chunk);
    if (r.failed()) {
      (void)dos_close(h);
      raise_dos_error(r.error);
    }
    total += r.value;
    if (r.value < chunk) break;
  }
  dos_checked(dos_close(h));
  return total;
}

}  // namespace kry
