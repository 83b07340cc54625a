// *KEY n [string]: edits the function-key strings in key_strings, 24 length
// bytes each followed by its text, one after the other in key order.
#include <array>

#include "basic/os/command_args.h"
#include "basic/os/file_names.h"
#include "basic/os/keyboard_input.h"
#include "basic/os/star_commands.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/workspace.h"

namespace kry {

void star_key(uint16_t p) {
  uint8_t* area = DATA + ws::KEY_STRINGS;
  if (key_string_offset(0) < 0)
    for (unsigned i = 0; i < KEY_COUNT; ++i) area[i] = 0;
  const unsigned n = read_decimal(p);
  if (n >= KEY_COUNT) raise_error_text(OwnText::BadKey);

  // The strings of the keys after n wait aside while key n's new text takes
  // its old space and all the free space.
  const unsigned at = unsigned(key_string_offset(n));
  const unsigned after = at + 1 + area[at];
  unsigned end = after;
  for (unsigned i = n + 1; i < KEY_COUNT; ++i) end += 1u + area[end];
  std::array<uint8_t, KEY_AREA_SIZE> rest;
  const unsigned rest_len = end - after;
  for (unsigned i = 0; i < rest_len; ++i) rest[i] = area[after + i];
  const unsigned room = KEY_AREA_SIZE - at - 1 - rest_len;

  const bool quoted = DATA[p] == '"';
  if (quoted) ++p;
  unsigned len = 0;
  bool ended = false;
  for (;;) {
    const uint8_t c = DATA[p];
    if (c == CR || (quoted && c == '"')) {
      ended = c == '"' || !quoted;
      break;
    }
    if (len == room) break;
    ++p;
    area[at + 1 + len++] = decode_bar_escape(c, p);
  }
  area[at] = uint8_t(len);
  for (unsigned i = 0; i < rest_len; ++i) area[at + 1 + len + i] = rest[i];
  if (!ended) raise_error_text(OwnText::BadString);
}

}  // namespace kry
