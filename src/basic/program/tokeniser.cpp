// match_keyword walks keyword_table; tokenise follows its six flags.
#include "basic/program/tokeniser.h"

#include "basic/runtime/errors.h"
#include "basic/program/keyword_table.h"
#include "basic/program/tokens.h"
#include "basic/runtime/workspace.h"

namespace kry {

KeywordMatch match_keyword(const uint8_t* text) {
  auto table = keyword_table();
  const uint8_t first = text[0];
  size_t e = 0;  // index of an entry's token byte
  // The table ends with FF FF (a single FF is the OSCLI token).
  while (!(table[e] == 0xFF && table[e + 1] == 0xFF)) {
    const uint8_t letter = table[e + 1];
    if (first < letter) return {0, 0};
    size_t next = e + 1;
    while (table[next] < 0x80 || table[next] == CONDITIONAL_FLAG) ++next;
    if (first == letter) {
      size_t i = 1, j = e + 2;
      for (;;) {
        const uint8_t ec = table[j];
        const uint8_t tc = text[i];
        if (ec >= 0x80) return {table[e], i};              // exhausted, no flag
        if (tc == '.') return {table[e], i + 1};           // abbreviation
        if (ec != CONDITIONAL_FLAG && tc == ec) {
          ++i;
          ++j;
          continue;
        }
        if (is_name_char(tc)) break;                        // the entry fails
        if (ec == CONDITIONAL_FLAG) return {table[e], i};  // conditional keyword ends here
        break;
      }
    }
    e = next;
  }
  return {0, 0};
}

void encode_line_number(uint16_t n, uint8_t out[3]) {
  const uint8_t lo = uint8_t(n), hi = uint8_t(n >> 8);
  out[0] = uint8_t((((lo & 0xC0) >> 2) | ((hi & 0xC0) >> 4)) ^ 0x54);
  out[1] = uint8_t((lo & 0x3F) | 0x40);
  out[2] = uint8_t((hi & 0x3F) | 0x40);
}

uint16_t decode_line_number(const uint8_t in[3]) {
  const uint8_t lo = uint8_t((uint8_t(in[0] << 2) & 0xC0) ^ in[1]);
  const uint8_t hi = uint8_t((uint8_t(in[0] << 4) & 0xC0) ^ in[2]);
  return uint16_t(lo | (hi << 8));
}

namespace {

constexpr size_t MAX_TOKENISED = 251;


}  // namespace

size_t tokenise(const uint8_t*& src, uint8_t* dst, bool statement_start_in,
                bool* raw_token_seen) {
  bool in_string = false, verbatim = false, in_name = false, line_number_next = false,
       hex_digits = false, statement_start = statement_start_in;
  size_t n = 0;
  for (;;) {
    if (n >= MAX_TOKENISED + 1) raise_error_text(OwnText::LineSpace);
    uint8_t c = *src;
    if (c == CR) return n;
    if (!is_name_char(c)) in_name = hex_digits = false;
    if (c == ' ' || c == ',') {
      dst[n++] = c;
      ++src;
      continue;
    }
    if (c >= 'G') hex_digits = false;
    if (c == '"') in_string = !in_string;
    if (line_number_next) {
      line_number_next = false;
      if (is_digit(c)) {
        const uint8_t* start = src;
        uint32_t v = 0;
        while (is_digit(*src)) {
          v = v * 10 + uint32_t(*src - '0');
          if (v >= 65536) raise_error(err::TOO_BIG);
          ++src;
        }
        if (v == 0) {
          // Line 0 is a valid line: its digits stay as text, so that the
          // statement evaluates them as a number.
          for (const uint8_t* q = start; q < src; ++q) {
            if (n >= MAX_TOKENISED + 1) raise_error_text(OwnText::LineSpace);
            dst[n++] = *q;
          }
        } else {
          if (n + 4 > MAX_TOKENISED + 1) raise_error_text(OwnText::LineSpace);
          dst[n++] = tok::LINE_NUMBER;
          encode_line_number(uint16_t(v), dst + n);
          n += 3;
        }
        line_number_next = true;
        continue;
      }
    }
    uint8_t b = c;
    size_t used = 1;
    const bool any_flag = in_string || verbatim || in_name || hex_digits;
    if (statement_start && !any_flag) {
      statement_start = false;
      if (c == '*') {
        verbatim = true;
      } else if (c < 0x80) {
        KeywordMatch m = match_keyword(src);
        if (m.token) {
          b = m.token;
          used = m.length;
          if (b >= tok::PTR && b <= tok::HIMEM) b = uint8_t(b + tok::STATEMENT_FORM_OFFSET);
        }
      }
    } else if (any_flag || statement_start) {
      dst[n++] = c;
      ++src;
      continue;
    } else if (c < 0x80) {
      KeywordMatch m = match_keyword(src);
      if (m.token) {
        b = m.token;
        used = m.length;
      }
    }
    if (c >= 0x80 && raw_token_seen) *raw_token_seen = true;
    if (b == tok::REM || b == tok::DATA) verbatim = true;
    if (b == tok::FN || b == tok::PROC || (b < 0x80 && is_name_initial(b))) in_name = true;
    if (b == '&') hex_digits = true;
    if (b == tok::GOTO || b == tok::GOSUB || b == tok::RESTORE || b == tok::TRACE ||
        b == tok::THEN || b == tok::ELSE)
      line_number_next = true;
    if (b == tok::THEN || b == tok::ELSE || b == tok::REPEAT || b == tok::ERROR || b == ':')
      statement_start = true;
    dst[n++] = b;
    src += used;
  }
}

}  // namespace kry
