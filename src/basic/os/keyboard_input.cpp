// The keyboard layer over DOS direct console input, and the built-in read
// routines. The keyboard is examined through DOS only; a wait sleeps in the
// platform's wait for a key, never in a loop of looks.
#include "basic/os/keyboard_input.h"

#include <array>

#include "basic/os/clock.h"
#include "basic/os/io_vectors.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/module_code.h"
#include "basic/runtime/process_exit.h"
#include "basic/runtime/workspace.h"
#include "pc/bios/keyboard.h"
#include "pc/dos/dos_console.h"
#include "pc/dos/dos_process.h"
#include "pc/memory.h"

namespace kry {
namespace {

// Turns console bytes into KeyRead values for the read routines and the line editor. poll_once
// takes one step: the rest of a running string first, then a plain byte, or a 0 and a scan code
// looked up in SCAN_CODE_TABLE. poll_key repeats it past ignored keys, and the two reads loop over
// poll_key, sleeping in short slices between looks. The string being delivered lives in the
// workspace at KEY_EXPANSION, a count byte and a 32-bit far address, so it carries over from one
// read to the next.
constexpr uint8_t ESCAPE = 0x1B;
// The longest sleep of a wait, so that a termination the host asks for is
// noticed while a program waits for a key.
constexpr int WAIT_SLICE_MS = 100;
// Centiseconds in a day: 24 * 60 * 60 * 100.
constexpr uint32_t DAY = 8'640'000;

// The code each scan code after a 0 stands for (0: the key is ignored).
constexpr std::array<uint8_t, 133> build_scan_code_table() {
  std::array<uint8_t, 133> t{};
  t[0x03] = 0x90;
  t[0x0F] = 0x9B;
  constexpr const char* ROWS[] = {"QWERTYUIOP", "ASDFGHJKL", "ZXCVBNM"};
  constexpr uint8_t ROW_START[] = {0x10, 0x1E, 0x2C};
  for (int r = 0; r < 3; ++r)
    for (int i = 0; ROWS[r][i]; ++i) t[ROW_START[r] + i] = uint8_t(0xE0 + (ROWS[r][i] - 'A' + 1));
  t[0x35] = 0xFB;
  for (int i = 0; i < 10; ++i) {
    t[0x3B + i] = uint8_t(0x91 + i);
    t[0x54 + i] = uint8_t(0xA1 + i);
    t[0x5E + i] = uint8_t(0xB1 + i);
    t[0x68 + i] = uint8_t(0xC1 + i);
  }
  // Scans and codes pair by position, and the codes must match those the line editor tests: scan
  // 48h gives 8Bh, its UP.
  constexpr uint8_t EDIT_SCANS[] = {0x47, 0x48, 0x49, 0x4B, 0x4D, 0x4F, 0x50, 0x51, 0x52, 0x53};
  constexpr uint8_t EDIT_CODES[] = {0x82, 0x8B, 0x84, 0x88, 0x89, 0x83, 0x8A, 0x85, 0x86, 0x87};
  for (int i = 0; i < 10; ++i) t[EDIT_SCANS[i]] = EDIT_CODES[i];
  constexpr uint8_t CTRL_SCANS[] = {0x73, 0x74, 0x75, 0x76, 0x77, 0x84};
  constexpr uint8_t CTRL_CODES[] = {0x80, 0x81, 0x9D, 0x9F, 0x9C, 0x9E};
  for (int i = 0; i < 6; ++i) t[CTRL_SCANS[i]] = CTRL_CODES[i];
  for (int i = 0; i < 9; ++i) t[0x78 + i] = uint8_t(0xD1 + i);
  t[0x81] = 0xD0;
  t[0x82] = 0xDA;
  t[0x83] = 0xDB;
  return t;
}
constexpr std::array<uint8_t, 133> SCAN_CODE_TABLE = build_scan_code_table();

Far far_of(uint32_t p) { return Far{uint16_t(p), uint16_t(p >> 16)}; }

// Starts delivering count characters from far address at and returns the
// first.
KeyRead start_expansion(uint32_t at, uint8_t count) {
  // count must be at least 1: a 0 would leave 255 characters still to deliver.
  const uint8_t first = rd8(far_of(at));
  DATA[ws::KEY_EXPANSION] = uint8_t(count - 1);
  st32(ws::KEY_EXPANSION + 1, (at & 0xFFFF0000u) | uint16_t(at + 1));
  return {first, first};
}

enum class Poll : uint8_t { None, Ignored, Key };

Poll poll_once(KeyRead& key) {
  if (const uint8_t left = DATA[ws::KEY_EXPANSION]) {
    const uint32_t at = ld32(ws::KEY_EXPANSION + 1);
    const uint8_t c = rd8(far_of(at));
    DATA[ws::KEY_EXPANSION] = uint8_t(left - 1);
    st32(ws::KEY_EXPANSION + 1, (at & 0xFFFF0000u) | uint16_t(at + 1));
    key = {c, c};
    return Poll::Key;
  }
  uint8_t c = 0;
  if (!dos_direct_input(c)) return Poll::None;
  if (c != 0) {
    key = {c, c};
    return Poll::Key;
  }
  uint8_t scan = 0;
  // An ignored key is not the same as no key: poll_key looks again after it, so a key waiting
  // behind it is still found.
  if (!dos_direct_input(scan) || scan >= SCAN_CODE_TABLE.size() || SCAN_CODE_TABLE[scan] == 0) return Poll::Ignored;
  const uint8_t code = SCAN_CODE_TABLE[scan];
  if (code < 0x80) {
    key = {code, code};
    return Poll::Key;
  }
  if (code <= 0x9B) {
    // Codes 90h to 9Bh are keys 0 to 11 and 80h to 87h are keys 16 to 23. 88h to 8Bh come out as
    // 24 to 27 and drop to 12 to 15: 8Bh XOR 90h is 27, so key 15.
    unsigned k = code ^ 0x90u;
    if (k >= KEY_COUNT) k -= 12;
    const int off = key_string_offset(k);
    const uint8_t len = off < 0 ? 0 : DATA[ws::KEY_STRINGS + off];
    if (len == 0) {
      key = {code, 0};
      return Poll::Key;
    }
    const Far at = basic_far(uint32_t(ws::KEY_STRINGS + off + 1));
    key = start_expansion((uint32_t(at.seg) << 16) | at.off, len);
    return Poll::Key;
  }
  if (code >= 0xE1 && code <= 0xFB) {
    uint16_t at = code::ALT_KEYWORDS;
    // The keywords lie end to end, each behind its length byte; code E3h steps over two of them to
    // reach the third.
    for (unsigned i = 0xE1; i < code; ++i) at = uint16_t(at + 1 + rd8(code_phys(at)));
    key = start_expansion((uint32_t(CODE_SEG) << 16) | uint16_t(at + 1), rd8(code_phys(at)));
    return Poll::Key;
  }
  key = {code, 0};
  return Poll::Key;
}

void note_escape(uint8_t c) {
  if (c == ESCAPE && !(DATA[ws::OS_FLAGS] & osf::ESCAPE_DISABLED)) DATA[ws::OS_FLAGS] |= osf::ESCAPE_PENDING;
}

// A termination the host asked for ends the run, even while a read waits.
void check_termination() {
  if (const int signal = g_termination_signal) {
    g_termination_signal = 0;
    process_exit(termination_exit_code(signal));
  }
}

// The end of standard input where a read would wait: the Escape key, or
// with Escape disabled the end of the process.
KeyRead input_ended() {
  if (DATA[ws::OS_FLAGS] & osf::ESCAPE_DISABLED) process_exit(0);
  DATA[ws::OS_FLAGS] |= osf::ESCAPE_PENDING;
  return {ESCAPE, ESCAPE};
}

}  // namespace

// The walk goes on past key k to the last key, so damage behind k gives -1 too. The bound is
// tested before a length byte is read, and strings ending exactly at 256 still pass. With every
// length 0, key k lies at offset k.
int key_string_offset(unsigned k) {
  unsigned at = 0;
  int found = -1;
  for (unsigned i = 0; i < KEY_COUNT; ++i) {
    if (at >= KEY_AREA_SIZE) return -1;
    if (i == k) found = int(at);
    at += 1u + DATA[ws::KEY_STRINGS + at];
  }
  return at > KEY_AREA_SIZE ? -1 : found;
}

bool poll_key(KeyRead& key) {
  for (;;) {
    const Poll p = poll_once(key);
    if (p != Poll::Ignored) return p == Poll::Key;
  }
}

KeyRead read_char() {
  uint8_t c = 0;
  // A byte from the *EXEC file returns before note_escape, so an Escape in the file sets no
  // pending flag here.
  if (read_exec_char(c)) return {c, c};
  KeyRead key{};
  for (;;) {
    if (poll_key(key)) {
      note_escape(key.code);
      return key;
    }
    if (dos_input_ended()) return input_ended();
    dos_wait_input(WAIT_SLICE_MS);
    check_termination();
  }
}

bool read_char_timed(uint16_t t, KeyRead& key) {
  uint32_t last = clock_centiseconds();
  int64_t deadline = int64_t(last) + t;
  for (;;) {
    if (poll_key(key)) {
      note_escape(key.code);
      return true;
    }
    const uint32_t now = clock_centiseconds();
    // From 8,639,990 with t = 50 the deadline is 8,640,040 and becomes 40 here. A deadline the
    // clock jumped over can turn negative, hence the signed type, and the wait then ends at once.
    if (now < last) deadline -= DAY;  // midnight passed
    last = now;
    if (int64_t(now) >= deadline) return false;
    if (dos_input_ended()) {
      key = input_ended();
      return true;
    }
    const int64_t left_ms = (deadline - int64_t(now)) * 10;
    dos_wait_input(int(left_ms < WAIT_SLICE_MS ? left_ms : WAIT_SLICE_MS));
    check_termination();
  }
}

void wait_for_shift() {
  constexpr uint8_t SHIFTS = 0x03;
  for (;;) {
    if (bios_shift_state() & SHIFTS) return;
    // The scan comes before bios_key_take: the other way round, an Escape would end the wait
    // before it was noted.
    escape_poll();
    if (DATA[ws::OS_FLAGS] & osf::ESCAPE_PENDING) return;
    uint16_t key;
    if (bios_key_take(key)) return;
    if (dos_input_ended()) {
      input_ended();
      return;
    }
    dos_wait_input(WAIT_SLICE_MS);
    check_termination();
  }
}

void pause_while_ctrl_shift() {
  constexpr uint8_t CTRL = 0x04, SHIFTS = 0x03;
  for (;;) {
    const uint8_t s = bios_shift_state();
    if (!(s & CTRL) || !(s & SHIFTS)) return;
    dos_wait_input(WAIT_SLICE_MS);
    check_termination();
  }
}

KeyRead read_char_vector() {
  if (ld32(iov::READ_CHAR) != stub_far(BuiltIn::ReadChar)) not_yet("machine code behind the read-character vector");
  return read_char();
}

bool read_char_timed_vector(uint16_t t, KeyRead& key) {
  if (ld32(iov::READ_CHAR_TIMED) != stub_far(BuiltIn::ReadCharTimed))
    not_yet("machine code behind the timed read vector");
  return read_char_timed(t, key);
}

}  // namespace kry
