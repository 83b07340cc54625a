// The four character I/O vectors, the per-statement poll and the keyboard
// seams. Every character the interpreter writes goes through vector 1.
#pragma once
#include <cstdint>

#include "basic/os/device_errors.h"
#include "basic/runtime/workspace.h"

namespace kry {

namespace iov {
constexpr uint16_t READ_CHAR = ws::IO_VECTORS + 0;
constexpr uint16_t WRITE_CHAR = ws::IO_VECTORS + 4;
constexpr uint16_t READ_CHAR_TIMED = ws::IO_VECTORS + 8;
constexpr uint16_t OS_COMMAND = ws::IO_VECTORS + 12;
}  // namespace iov

// Points the vectors at the built-in routines (start-up).
void io_init();
// Puts back the interrupt vectors saved by io_init (process exit).
void io_restore();

// The default write-character routine: the VDU stream, or a DOS handle under
// *OPT, and the *SPOOL copy.
void write_char(uint8_t c);
// Writes c through vector 1, whatever it points at.
void write_char_vector(uint8_t c);
// Writes n characters in order through vector 1.
void write_text_vector(const uint8_t* s, unsigned n);

// Executes the CR-terminated command text at p through vector 3.
void os_command_vector(uint16_t p);

// The *EXEC part of the default read-character routine: the next byte of
// the *EXEC file when one is open (the file closed after its last byte);
// false when none is.
bool read_exec_char(uint8_t& c);

// Discards waiting keyboard input and stops the sound.
void flush_input();
// Notes an Escape typed since the previous scan.
void escape_poll();
// Raises a pending device error or Escape, or returns.
void poll_pending();
inline void poll_pending_if_any() {
  if (DATA[ws::OS_FLAGS] & osf::ANY_PENDING) [[unlikely]]
    poll_pending();
}

// Before every statement: the keyboard scan on every twentieth, the pending
// flags every time.
inline void statement_poll() {
  if (--DATA[ws::POLL_COUNTDOWN] == 0) {
    DATA[ws::POLL_COUNTDOWN] = 20;
    escape_poll();
  }
  poll_pending_if_any();
}

}  // namespace kry
