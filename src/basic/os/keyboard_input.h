// Character input: the read-character and timed-read vectors and their
// built-in routines, the keyboard layer beneath them (extended keys, the
// function-key strings, the Alt keyword strings, a key string being
// delivered), and the function-key area that *KEY edits.
#pragma once
#include <cstdint>

namespace kry {

// A key as a read returns it: the mark repeats the code for an ordinary
// character; a mark of 0 with a code of 80h or above is an editing or
// function key with no string assigned.
struct KeyRead {
  uint8_t code;
  uint8_t mark;
  bool ordinary() const { return mark == code; }
};

// The key waiting, without waiting: a key string's next character first.
bool poll_key(KeyRead& key);

// The built-in read-character routine: the *EXEC file's next byte, or the
// next key (an Escape sets escape_pending unless *ESC OFF). At the end of
// standard input a read acts as the Escape key; with *ESC OFF it ends the
// process.
KeyRead read_char();
// The built-in timed read: a key within t centiseconds of the DOS clock
// (INKEY(0) looks once), false when the time ran out. Never the *EXEC file.
bool read_char_timed(uint16_t t, KeyRead& key);

// Reads through vector 0 and vector 2, whatever they point at.
KeyRead read_char_vector();
bool read_char_timed_vector(uint16_t t, KeyRead& key);

// The paged-output wait: until a Shift key is held or an Escape is pending.
// A terminal cannot report Shift, so any key typed ends the wait too and is
// not delivered; at the end of standard input the wait ends as a read does.
void wait_for_shift();
// The scroll pause: while Ctrl and a Shift key are both held (never on a
// terminal), no Escape test.
void pause_while_ctrl_shift();

// The 24 function-key strings: where key k's length byte lies in the area,
// or -1 when the area is damaged (its strings run past its end).
constexpr unsigned KEY_COUNT = 24;
constexpr unsigned KEY_AREA_SIZE = 256;
int key_string_offset(unsigned k);

}  // namespace kry
