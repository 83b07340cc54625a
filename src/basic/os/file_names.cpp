// parse_file_name and decode_bar_escape: text in the data area to the
// zero-terminated name in name_buffer.
#include "basic/os/file_names.h"

#include "basic/runtime/errors.h"
#include "basic/runtime/main_loop.h"

namespace kry {
namespace {

// The last byte a name may use for a character: the 64th holds the zero.
constexpr uint16_t LAST_NAME_CHAR = ws::NAME_BUFFER + NAME_BUFFER_SIZE - 2;
// Longest name that ".KRY" and its zero still fit after.
constexpr unsigned LONGEST_WITHOUT_EXTENSION = NAME_BUFFER_SIZE - 5;

bool ends_name(uint8_t c, bool quoted) {
  return c == CR || c == ' ' || c == '=' || c == 0 || (quoted && c == '"');
}

}  // namespace

uint8_t decode_bar_escape(uint8_t c, uint16_t& p) {
  if (c != '|') return c;
  const uint8_t d = DATA[p];
  // An escape cut short by the end of the text is taken as plain "|", and
  // the CR stays unread for the caller.
  if (d == CR) return c;
  if (d == '!') {
    const uint8_t e = DATA[uint16_t(p + 1)];
    if (e == CR) return c;
    p = uint16_t(p + 2);
    return uint8_t(decode_bar_escape(e, p) | 0x80);
  }
  ++p;
  if (d >= 0x3F && d <= 0x5F) return uint8_t(d ^ 0x40);
  return d;
}

FileName parse_file_name(uint16_t& p, bool default_extension, uint16_t into) {
  FileName f{0, true, false, into, 0};
  p = skip_spaces(p);
  const bool quoted = DATA[p] == '"';
  if (quoted) ++p;
  uint16_t d = into;
  for (uint8_t c; !ends_name(c = DATA[p], quoted);) {
    ++p;
    c = decode_bar_escape(c, p);
    if (d > LAST_NAME_CHAR) raise_error_text(OwnText::BadName);
    if (c == ':') {
      f.drive = d > into ? uint8_t(DATA[d - 1] & 0x1F) : 0;
      f.path_empty = true;
    } else {
      f.path_empty = false;
      // Both separators end a part on this host, as "\" does on DOS.
      if (c == '.') f.has_extension = true;
      else if (c == '\\' || c == '/') f.has_extension = false;
    }
    DATA[d++] = c;
  }
  DATA[d] = 0;
  p = skip_spaces(p);
  if (quoted) {
    if (DATA[p] != '"') raise_error_text(OwnText::BadString);
    p = skip_spaces(uint16_t(p + 1));
  }
  if (default_extension && !f.has_extension) {
    if (unsigned(d - ws::NAME_BUFFER) > LONGEST_WITHOUT_EXTENSION)
      raise_error_text(OwnText::BadName);
    for (uint8_t c : {'.', 'K', 'R', 'Y'}) DATA[d++] = c;
    DATA[d] = 0;
  }
  f.end = d;
  f.next = DATA[p];
  return f;
}

}  // namespace kry
