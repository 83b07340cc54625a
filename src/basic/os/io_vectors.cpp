// Default routines behind the I/O vectors, and the Escape seams.
#include "basic/os/io_vectors.h"

#include "basic/os/channels.h"
#include "basic/os/keyboard_input.h"
#include "basic/os/os_command.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/module_code.h"
#include "basic/runtime/process_exit.h"
#include "basic/screen/vdu_stream.h"
#include "pc/bios/keyboard.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_process.h"
#include "pc/dos/dos_vectors.h"

namespace kry {
namespace {

constexpr unsigned FLUSH_LIMIT = 1024;

}  // namespace

void io_init() {
  st32(iov::READ_CHAR, stub_far(BuiltIn::ReadChar));
  st32(iov::WRITE_CHAR, stub_far(BuiltIn::WriteChar));
  st32(iov::READ_CHAR_TIMED, stub_far(BuiltIn::ReadCharTimed));
  st32(iov::OS_COMMAND, stub_far(BuiltIn::OsCommand));
  // The 24 function-key lengths start empty.
  for (unsigned i = 0; i < KEY_COUNT; ++i) DATA[ws::KEY_STRINGS + i] = 0;
  DATA[ws::KEY_EXPANSION] = 0;
  st16(ws::KBD_TAIL_SEEN, bios_key_tail());
  // The timer tick and the graphics characters may be taken over while the
  // module runs; the exit puts back what was there.
  st32(ws::SAVED_INT1C, dos_get_vector(0x1C));
  st32(ws::SAVED_INT1F, dos_get_vector(0x1F));
}

void io_restore() {
  dos_set_vector(0x1F, ld32(ws::SAVED_INT1F));
  dos_set_vector(0x1C, ld32(ws::SAVED_INT1C));
}

void write_char(uint8_t c) {
  // *OPT n sends output, instead of the screen, to standard handle
  // ((n + 1) AND 3) + 1: the auxiliary device, the printer, standard
  // output, standard error.
  if (const uint16_t n = ld16(ws::OUTPUT_REDIRECT)) bput(uint16_t(((n + 1) & 3) + 1), c);
  else vdu_write(c);
  // A failing spool write leaves spool_handle at 0: spooling ends there,
  // and the error's own message is not spooled.
  if (const uint16_t spool = ld16(ws::SPOOL_HANDLE)) {
    st16(ws::SPOOL_HANDLE, 0);
    bput(spool, c);
    st16(ws::SPOOL_HANDLE, spool);
  }
}

void write_char_vector(uint8_t c) {
  uint32_t v = ld32(iov::WRITE_CHAR);
  if (v == stub_far(BuiltIn::WriteChar)) {
    write_char(c);
    return;
  }
  not_yet("machine code behind the write-character vector");
}

void write_text_vector(const uint8_t* s, unsigned n) {
  // The built-in routine takes the characters as one run; anything else
  // gets them one at a time.
  if (ld32(iov::WRITE_CHAR) == stub_far(BuiltIn::WriteChar) && ld16(ws::OUTPUT_REDIRECT) == 0 &&
      ld16(ws::SPOOL_HANDLE) == 0) {
    vdu_write_text(s, n);
    return;
  }
  for (unsigned i = 0; i < n; ++i) write_char_vector(s[i]);
}

void os_command_vector(uint16_t p) {
  if (ld32(iov::OS_COMMAND) == stub_far(BuiltIn::OsCommand)) {
    os_command(p);
    return;
  }
  not_yet("machine code behind the OS-command vector");
}

bool read_exec_char(uint8_t& c) {
  // exec_handle is 0 while the byte is read, so that a failing read
  // abandons the file.
  const uint16_t h = ld16(ws::EXEC_HANDLE);
  if (h == 0) return false;
  st16(ws::EXEC_HANDLE, 0);
  c = bget(h).byte;
  st16(ws::EXEC_HANDLE, h);
  if (eof_test(h)) {
    st16(ws::EXEC_HANDLE, 0);
    close_channel(h);
  }
  return true;
}

void flush_input() {
  // The keys waiting now, a key string's rest included; a bound keeps an
  // endless standard input from holding the flush for ever.
  DATA[ws::KEY_EXPANSION] = 0;
  KeyRead key;
  for (unsigned i = 0; i < FLUSH_LIMIT && poll_key(key); ++i) {
  }
  escape_poll();
}

void escape_poll() {
  // A termination the host asked for ends the run through the process
  // exit, with the exit code of that signal.
  if (const int signal = g_termination_signal) {
    g_termination_signal = 0;
    process_exit(termination_exit_code(signal));
  }
  // The keyboard interrupt brings the keys typed since; the first of them
  // lies at the old tail. Nothing is taken out of the buffer.
  bios_keyboard_tick();
  const uint16_t tail = bios_key_tail();
  const uint16_t seen = ld16(ws::KBD_TAIL_SEEN);
  if (tail == seen) return;
  if (rd8(bda::BASE + seen) == 0x1B && !(DATA[ws::OS_FLAGS] & osf::ESCAPE_DISABLED))
    DATA[ws::OS_FLAGS] |= osf::ESCAPE_PENDING;
  st16(ws::KBD_TAIL_SEEN, tail);
}

void poll_pending() {
  raise_pending_device_error();
  if (!(DATA[ws::OS_FLAGS] & osf::ESCAPE_PENDING)) return;
  // Escape abandons the *EXEC file and waiting input.
  flush_input();
  if (const uint16_t exec = ld16(ws::EXEC_HANDLE)) {
    st16(ws::EXEC_HANDLE, 0);
    if (exec >= chanbuf::FIRST_HANDLE) (void)dos_close(exec);
  }
  dos_disk_reset();
  DATA[ws::OS_FLAGS] &= uint8_t(~osf::ESCAPE_PENDING);
  raise_error(err::ESCAPE);
}

}  // namespace kry
