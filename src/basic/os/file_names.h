// File names as the file statements and commands read them from text into
// name_buffer, and the "|" escapes that names and *KEY strings share.
#pragma once
#include <cstdint>
#include <string_view>

#include "basic/runtime/workspace.h"

namespace kry {

constexpr unsigned NAME_BUFFER_SIZE = 64;

struct FileName {
  uint8_t drive;       // 1 for A:, 2 for B:, ...; 0 when none was given
  bool path_empty;     // nothing follows the drive
  bool has_extension;  // the last path part holds a "."
  uint16_t end;        // the data-area offset of the zero after the stored name
  uint8_t next;        // the first character after the name and its spaces
};

// Reads a name at p (spaces first; quoted or not) into name_buffer from
// `into` on (a second name goes directly after the first one's zero, both
// sharing the 64 bytes); appends ".KRY" when asked and the name has no
// extension. Leaves p at the first non-space character after the name.
// "Bad name" when the name does not fit, "Bad string" for a quoted name
// that does not end at its closing quote.
FileName parse_file_name(uint16_t& p, bool default_extension, uint16_t into = ws::NAME_BUFFER);

// One character of text that may be a "|" sequence: c is the character just
// read, p the text after it (moved past what the sequence uses). A "|"
// just before the CR that ends the text stands for itself.
uint8_t decode_bar_escape(uint8_t c, uint16_t& p);

// The stored name from `from` up to its zero, as DOS is handed it.
inline std::string_view stored_name(uint16_t from = ws::NAME_BUFFER) {
  const char* s = reinterpret_cast<const char*>(DATA + from);
  size_t n = 0;
  while (from + n < ws::NAME_BUFFER + NAME_BUFFER_SIZE && s[n] != 0) ++n;
  return std::string_view(s, n);
}

}  // namespace kry
