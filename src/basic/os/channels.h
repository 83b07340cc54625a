// File channels: a channel is the DOS file handle. Handles 5 to 16 each own
// a 256-byte ChannelBuffer in the channel-buffer area at the top of the
// memory block (chan_buffer_seg); every other handle is unbuffered, one DOS
// call a byte. Every DOS failure is raised through raise_dos_error.
#pragma once
#include <cstdint>

#include "basic/runtime/workspace.h"

namespace kry {

// The ChannelBuffer record of a buffered handle h, h x 256 bytes from the
// area's base: three index bytes, one unused, then 252 bytes of file data.
namespace chanbuf {
constexpr uint8_t POS = 0;    // buf_pos: index last read or written; 255 when empty
constexpr uint8_t LAST = 1;   // buf_last: last index the latest fill read; 3 when it read nothing
constexpr uint8_t DIRTY = 2;  // buf_dirty: last index written; below 4 when nothing to write
constexpr uint8_t FIRST_DATA = 4;
constexpr unsigned DATA_BYTES = 252;
constexpr unsigned SIZE = 256;
constexpr uint16_t FIRST_HANDLE = 5, LAST_HANDLE = 16;
}  // namespace chanbuf

struct ChannelBuffer {
  uint32_t at;  // physical address of byte 0
  uint8_t pos() const { return rd8(at + chanbuf::POS); }
  uint8_t last() const { return rd8(at + chanbuf::LAST); }
  uint8_t dirty() const { return rd8(at + chanbuf::DIRTY); }
  void set(uint8_t pos, uint8_t last, uint8_t dirty) const {
    wr8(at + chanbuf::POS, pos);
    wr8(at + chanbuf::LAST, last);
    wr8(at + chanbuf::DIRTY, dirty);
  }
  void set_empty() const { set(255, 0, 0); }
};

inline bool is_buffered(uint16_t h) {
  return uint16_t(h - chanbuf::FIRST_HANDLE) <= chanbuf::LAST_HANDLE - chanbuf::FIRST_HANDLE;
}
inline ChannelBuffer channel_buffer(uint16_t h) {
  return ChannelBuffer{para_phys(ld16(ws::CHAN_BUFFER_SEG)) + uint32_t(h) * chanbuf::SIZE};
}

// Start-up: every buffer empty, so that a handle never opened reads and
// writes nothing but "Channel".
void channels_init();

// The three opens of OPENIN, OPENOUT and OPENUP.
enum class OpenMode : uint8_t { In = 0, Out = 1, Up = 2 };

// Parses the name at p (default extension ".KRY"; "=" and a hexadecimal DOS
// mode may follow) and opens it. Returns the handle, or 0 when the file
// does not exist. p is left after the name (and the mode).
uint16_t open_channel(uint16_t& p, OpenMode mode);

// CLOSE#: channel 0 closes every channel but the spool and exec files;
// 1 to 4 are refused with "Channel".
void close_channel(uint16_t channel);
// The process exit's close: every handle from the highest open down to 5,
// the spool and exec files included, buffers written first. Raises nothing:
// bytes that cannot be written are reported on standard error.
void close_every_handle();

struct ChannelByte {
  uint8_t byte;  // 0 at the end of the file
  bool end;      // the read found nothing
};
ChannelByte bget(uint16_t channel);
void bput(uint16_t channel, uint8_t byte);
// Writes a buffered handle's written bytes to its file now; the channel's
// position stays where it was (the buffer is read again from there).
void flush_buffer(uint16_t h);

uint32_t ptr_get(uint16_t channel);
void ptr_set(uint16_t channel, uint32_t position);
uint32_t ext_get(uint16_t channel);
bool eof_test(uint16_t channel);

// Opens the file named at p for reading (as OPENIN does, the default
// extension added), reads up to `limit` bytes into memory at the physical
// address `dest` and closes it. Returns the count read; a missing file
// raises "File not found".
uint32_t load_file(uint16_t& p, uint32_t dest, uint32_t limit);

}  // namespace kry
