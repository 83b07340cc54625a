// Text source in: a text program tokenised line by line.
#include "basic/program/program_text.h"

#include <cstdio>

#include "basic/runtime/errors.h"
#include "basic/program/keyword_table.h"
#include "basic/program/program_lines.h"
#include "basic/program/tokeniser.h"
#include "basic/program/tokens.h"
#include "basic/runtime/workspace.h"
#include "common/pc_charset.h"
#include "common/utf8.h"

namespace kry {

bool is_tokenised_program(std::span<const uint8_t> b) {
  size_t p = 0;
  while (p < b.size()) {
    uint8_t len = b[p];
    if (len == 0) return true;
    if (p + len > b.size() || b[p + len - 1] != CR) return false;
    p += len;
  }
  return false;
}

bool is_program_text(std::span<const uint8_t> b) { return first_nul(b) == b.size(); }

size_t first_nul(std::span<const uint8_t> b) {
  for (size_t i = 0; i < b.size(); ++i)
    if (b[i] == 0) return i;
  return b.size();
}

namespace {

// One text line as PC bytes: UTF-8 sequences that name a PC glyph become that
// byte; a byte that is not valid UTF-8 is refused, named by its value and
// its place in the line.
std::vector<uint8_t> to_pc_bytes(const uint8_t* s, size_t n, unsigned line_no) {
  std::vector<uint8_t> out;
  out.reserve(n + 1);
  size_t i = 0;
  while (i < n) {
    char32_t cp;
    size_t len = decode_utf8(s + i, n - i, cp);
    if (len == 0) {
      char buf[80];
      std::snprintf(buf, sizeof buf, "byte &%02X (byte %zu of the line) is not valid UTF-8",
                    unsigned(s[i]), i + 1);
      throw TextProgramError(line_no, buf);
    }
    if (len == 1) {
      out.push_back(s[i]);
      ++i;
      continue;
    }
    int b = pc_byte_for(cp);
    if (b < 0)
      throw TextProgramError(line_no, "character U+" + [&] {
        char buf[16];
        std::snprintf(buf, sizeof buf, "%04X", unsigned(cp));
        return std::string(buf);
      }() + " is not in the PC character set");
    out.push_back(uint8_t(b));
    i += len;
  }
  return out;
}

}  // namespace

namespace {

// A text line's optional leading number: the number and the position after
// it, or the previous number plus one when there is none.
uint32_t line_number_of_text(const std::vector<uint8_t>& bytes, size_t& i, uint32_t previous,
                             bool first, unsigned text_line) {
  uint32_t number = first ? 1 : previous + 1;
  if (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') {
    uint32_t v = 0;
    while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') {
      v = v * 10 + uint32_t(bytes[i] - '0');
      if (v > 65535) throw TextProgramError(text_line, "line number above 65535");
      ++i;
    }
    return v;
  }
  if (number > 65535) throw TextProgramError(text_line, "line number above 65535");
  return number;
}

// The statement text of a line, CR-terminated, with tabs outside string
// literals turned into spaces.
std::vector<uint8_t> statement_text(const std::vector<uint8_t>& bytes, size_t from,
                                    unsigned text_line) {
  std::vector<uint8_t> src(bytes.begin() + long(from), bytes.end());
  bool quoted = false;
  for (uint8_t& c : src) {
    if (c == '"') quoted = !quoted;
    if (c == '\t' && !quoted) c = ' ';
    if (c == CR) throw TextProgramError(text_line, "carriage return inside the line");
  }
  src.push_back(CR);
  return src;
}

// Appends one program line: length, number, the tokenised statement text, CR.
void append_line(std::vector<uint8_t>& prog, uint32_t number, const std::vector<uint8_t>& src,
                 unsigned text_line) {
  uint8_t out[260];
  const uint8_t* sp = src.data();
  size_t len;
  bool raw_token = false;
  try {
    len = tokenise(sp, out, true, &raw_token);
  } catch (const BasicError& e) {
    if (e.number == err::TOO_BIG)
      throw TextProgramError(text_line, "line number after a jump is 65536 or more");
    throw TextProgramError(text_line, "line longer than 251 tokenised bytes");
  }
  if (raw_token)
    throw TextProgramError(text_line,
                           "a character outside ASCII stands outside a string, REM or DATA");
  prog.push_back(uint8_t(len + 4));
  prog.push_back(uint8_t(number));
  prog.push_back(uint8_t(number >> 8));
  prog.insert(prog.end(), out, out + len);
  prog.push_back(CR);
}

}  // namespace

std::vector<uint8_t> tokenise_program_text(std::span<const uint8_t> text) {
  if (!is_program_text(text)) throw TextProgramError(1, "not a text file (it holds NUL bytes)");
  std::vector<uint8_t> prog;
  unsigned text_line = 0;
  uint32_t number = 0;  // number of the previous line (the first line gets 1)
  bool any = false;
  // A UTF-8 byte-order mark at the start is no part of the text.
  size_t pos = text.size() >= 3 && text[0] == 0xEF && text[1] == 0xBB && text[2] == 0xBF ? 3 : 0;
  while (pos < text.size()) {
    size_t end = pos;
    while (end < text.size() && text[end] != '\n') ++end;
    ++text_line;
    size_t stop = end;
    if (stop > pos && text[stop - 1] == '\r') --stop;
    const uint8_t* s = text.data() + pos;
    const size_t n = stop - pos;
    pos = end + 1;
    if (text_line == 1 && n >= 2 && s[0] == '#' && s[1] == '!') {
      number = 1;
      any = true;
      continue;
    }
    const std::vector<uint8_t> bytes = to_pc_bytes(s, n, text_line);
    size_t i = 0;
    auto skip_blanks = [&] {
      while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
    };
    skip_blanks();
    const uint32_t this_number = line_number_of_text(bytes, i, number, !any, text_line);
    if (any && this_number < number)
      throw TextProgramError(text_line, "line number " + std::to_string(this_number) +
                                            " is below the one before it");
    number = this_number;
    any = true;
    skip_blanks();
    if (i == bytes.size()) continue;  // a blank or number-only line makes no program line
    append_line(prog, number, statement_text(bytes, i, text_line), text_line);
  }
  prog.insert(prog.end(), END_MARKER, END_MARKER + 3);
  return prog;
}

}  // namespace kry
