// Default routines behind the I/O vectors, and the Escape seams.
#include "basic/os/io_vectors.h"

#include "basic/runtime/errors.h"
#include "basic/runtime/module_code.h"
#include "basic/runtime/process_exit.h"
#include "basic/screen/vdu_stream.h"
#include "pc/dos/dos_process.h"

namespace kry {

void io_init() {
  st32(iov::READ_CHAR, stub_far(BuiltIn::ReadChar));
  st32(iov::WRITE_CHAR, stub_far(BuiltIn::WriteChar));
  st32(iov::READ_CHAR_TIMED, stub_far(BuiltIn::ReadCharTimed));
  st32(iov::OS_COMMAND, stub_far(BuiltIn::OsCommand));
  // The 24 function-key lengths start empty.
  for (int i = 0; i < 24; ++i) DATA[ws::KEY_STRINGS + i] = 0;
}

void io_restore() {}

void write_char(uint8_t c) {
  if (ld16(ws::OUTPUT_REDIRECT) != 0) not_yet("*OPT output redirection");
  vdu_write(c);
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
  if (ld32(iov::WRITE_CHAR) == stub_far(BuiltIn::WriteChar) && ld16(ws::OUTPUT_REDIRECT) == 0) {
    vdu_write_text(s, n);
    return;
  }
  for (unsigned i = 0; i < n; ++i) write_char_vector(s[i]);
}

void flush_input() {}

void escape_poll() {
  // A termination the host asked for ends the run through the process
  // exit, with the exit code of that signal.
  if (const int signal = g_termination_signal) {
    g_termination_signal = 0;
    process_exit(128 + signal);
  }
}

void poll_pending() {
  raise_pending_device_error();
  if (!(DATA[ws::OS_FLAGS] & osf::ESCAPE_PENDING)) return;
  DATA[ws::OS_FLAGS] &= uint8_t(~osf::ESCAPE_PENDING);
  raise_error(err::ESCAPE);
}

}  // namespace kry
