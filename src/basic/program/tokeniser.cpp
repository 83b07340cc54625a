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

// The six flags of the tokeniser.
struct Flags {
  bool in_string = false;        // inside a string literal
  bool verbatim = false;         // after REM, DATA or a "*" command: copied as it is
  bool in_name = false;          // inside a variable, FN or PROC name
  bool line_number_next = false; // after GOTO and the like: digits are a line number
  bool hex_digits = false;       // after "&": letters A-F are digits
  bool statement_start;          // where a statement may begin
};

// The output, with the 251-byte rule.
struct Output {
  uint8_t* dst;
  size_t n = 0;
  void room(size_t k) const {
    if (n + k > MAX_TOKENISED + 1) raise_error_text(OwnText::LineSpace);
  }
  void put(uint8_t b) {
    room(1);
    dst[n++] = b;
  }
};

// Digits after GOTO and the like: a line number as the encoded token, or
// line 0 as its digits (a valid line, which the statement evaluates as a
// number). 65,536 or more is "Too big".
void line_number(const uint8_t*& src, Output& out) {
  const uint8_t* start = src;
  uint32_t v = 0;
  while (is_digit(*src)) {
    v = v * 10 + uint32_t(*src - '0');
    if (v >= 65536) raise_error(err::TOO_BIG);
    ++src;
  }
  if (v == 0) {
    for (const uint8_t* q = start; q < src; ++q) out.put(*q);
    return;
  }
  out.room(4);
  out.dst[out.n++] = tok::LINE_NUMBER;
  encode_line_number(uint16_t(v), out.dst + out.n);
  out.n += 3;
}

// The keyword at src, or the character itself; at a statement start PTR,
// PAGE, TIME, LOMEM and HIMEM take their statement form.
KeywordMatch keyword_or_character(const uint8_t* src, bool statement_start) {
  const uint8_t c = *src;
  if (c < 0x80) {
    KeywordMatch m = match_keyword(src);
    if (m.token) {
      if (statement_start && m.token >= tok::PTR && m.token <= tok::HIMEM)
        m.token = uint8_t(m.token + tok::STATEMENT_FORM_OFFSET);
      return m;
    }
  }
  return KeywordMatch{c, 1};
}

// What a token or character does to the flags after it.
void note(uint8_t b, Flags& f) {
  if (b == tok::REM || b == tok::DATA) f.verbatim = true;
  if (b == tok::FN || b == tok::PROC || (b < 0x80 && is_name_initial(b))) f.in_name = true;
  if (b == '&') f.hex_digits = true;
  if (b == tok::GOTO || b == tok::GOSUB || b == tok::RESTORE || b == tok::TRACE ||
      b == tok::THEN || b == tok::ELSE)
    f.line_number_next = true;
  if (b == tok::THEN || b == tok::ELSE || b == tok::REPEAT || b == tok::ERROR || b == ':')
    f.statement_start = true;
}

}  // namespace

size_t tokenise(const uint8_t*& src, uint8_t* dst, bool statement_start_in,
                bool* raw_token_seen) {
  Flags f;
  f.statement_start = statement_start_in;
  Output out{dst};
  for (;;) {
    out.room(1);
    const uint8_t c = *src;
    if (c == CR) return out.n;
    if (!is_name_char(c)) f.in_name = f.hex_digits = false;
    if (c == ' ' || c == ',') {
      out.put(c);
      ++src;
      continue;
    }
    if (c >= 'G') f.hex_digits = false;
    if (c == '"') f.in_string = !f.in_string;
    if (f.line_number_next) {
      f.line_number_next = false;
      if (is_digit(c)) {
        line_number(src, out);
        f.line_number_next = true;
        continue;
      }
    }
    const bool any_flag = f.in_string || f.verbatim || f.in_name || f.hex_digits;
    KeywordMatch m{c, 1};
    if (f.statement_start && !any_flag) {
      f.statement_start = false;
      if (c == '*')
        f.verbatim = true;
      else
        m = keyword_or_character(src, true);
    } else if (any_flag || f.statement_start) {
      out.put(c);
      ++src;
      continue;
    } else {
      m = keyword_or_character(src, false);
    }
    if (c >= 0x80 && raw_token_seen) *raw_token_seen = true;
    note(m.token, f);
    out.put(m.token);
    src += m.length;
  }
}

}  // namespace kry
