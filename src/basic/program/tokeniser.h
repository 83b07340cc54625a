// The keyword matcher, the tokeniser and the line-number encoding.
#pragma once
#include <cstddef>
#include <cstdint>

#include "basic/program/char_class.h"

namespace kry {


struct KeywordMatch {
  uint8_t token;  // 0 when no keyword begins at the text
  size_t length;  // characters consumed, a final "." included
};
// The keyword that begins at text (which is CR-terminated).
KeywordMatch match_keyword(const uint8_t* text);

// The three bytes that follow LINE_NUMBER_TOKEN.
void encode_line_number(uint16_t n, uint8_t out[3]);
uint16_t decode_line_number(const uint8_t in[3]);

// Tokenises the CR-terminated text at src into dst, up to but not including
// the CR; src is left at the CR. Returns the number of bytes written (at most
// 251: more raises error 0 "LINE space"). A line number of 65,536 or more
// after GOTO and the like raises "Too big". A byte of &80 or above outside a
// string literal or verbatim text is taken as a token already; when
// raw_token_seen is given it is set for such a byte (program text has none).
size_t tokenise(const uint8_t*& src, uint8_t* dst, bool statement_start,
                bool* raw_token_seen = nullptr);

}  // namespace kry
