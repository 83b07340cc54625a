// Text source in, listing out.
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

bool is_program_text(std::span<const uint8_t> b) {
  for (uint8_t c : b)
    if (c == 0) return false;
  return true;
}

namespace {

// One text line as PC bytes: UTF-8 sequences that name a PC glyph become that
// byte; any byte that is not valid UTF-8 stands for itself.
std::vector<uint8_t> to_pc_bytes(const uint8_t* s, size_t n, unsigned line_no) {
  std::vector<uint8_t> out;
  out.reserve(n + 1);
  size_t i = 0;
  while (i < n) {
    char32_t cp;
    size_t len = decode_utf8(s + i, n - i, cp);
    if (len <= 1) {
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

std::vector<uint8_t> tokenise_program_text(std::span<const uint8_t> text) {
  if (!is_program_text(text)) throw TextProgramError(1, "not a text file (it holds NUL bytes)");
  std::vector<uint8_t> prog;
  unsigned text_line = 0;
  uint32_t number = 0;  // number of the previous line (the first line gets 1)
  bool any = false;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = pos;
    while (end < text.size() && text[end] != '\n') ++end;
    ++text_line;
    size_t stop = end;
    if (stop > pos && text[stop - 1] == '\r') --stop;
    const uint8_t* s = text.data() + pos;
    size_t n = stop - pos;
    pos = end + 1;
    if (text_line == 1 && n >= 2 && s[0] == '#' && s[1] == '!') {
      number = 1;
      any = true;
      continue;
    }
    std::vector<uint8_t> bytes = to_pc_bytes(s, n, text_line);
    size_t i = 0;
    auto skip_blanks = [&] {
      while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t')) ++i;
    };
    skip_blanks();
    uint32_t this_number = any ? number + 1 : 1;
    bool numbered = false;
    if (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') {
      uint32_t v = 0;
      while (i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9') {
        v = v * 10 + uint32_t(bytes[i] - '0');
        if (v > 65535) throw TextProgramError(text_line, "line number above 65535");
        ++i;
      }
      this_number = v;
      numbered = true;
    }
    if (!numbered && this_number > 65535)
      throw TextProgramError(text_line, "line number above 65535");
    if (any && this_number < number)
      throw TextProgramError(text_line, "line number " + std::to_string(this_number) +
                                            " is below the one before it");
    number = this_number;
    any = true;
    skip_blanks();
    if (i == bytes.size()) continue;  // a blank or number-only line makes no program line
    // Tabs outside string literals count as spaces.
    std::vector<uint8_t> src(bytes.begin() + long(i), bytes.end());
    bool quoted = false;
    for (uint8_t& c : src) {
      if (c == '"') quoted = !quoted;
      if (c == '\t' && !quoted) c = ' ';
      if (c == CR) throw TextProgramError(text_line, "carriage return inside the line");
    }
    src.push_back(CR);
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
  prog.insert(prog.end(), END_MARKER, END_MARKER + 3);
  return prog;
}

namespace {

void append_pc_byte(std::string& out, uint8_t c) {
  if (c == '\t' || (c >= 32 && c < 127))
    out += char(c);
  else
    append_utf8(out, pc_glyph(c));
}

std::string keyword_text(uint8_t token) {
  std::string out;
  auto table = keyword_table().first(message_table_start());
  for (size_t i = 0; i < table.size(); ++i) {
    if (table[i] != token) continue;
    for (size_t j = i + 1; j < table.size() && table[j] >= 0x0A && table[j] < 0x80; ++j)
      out += char(table[j]);
    break;
  }
  return out;
}

bool matches(const std::string& text, uint8_t token, size_t length) {
  std::string t = text + char(CR);
  KeywordMatch m = match_keyword(reinterpret_cast<const uint8_t*>(t.c_str()));
  // At a statement start PTR, PAGE, TIME, LOMEM and HIMEM take their statement form.
  if (token >= tok::PTR_STMT && token <= tok::HIMEM_STMT) token = uint8_t(token - tok::STATEMENT_FORM_OFFSET);
  return m.token == token && m.length == length;
}

// How a token must be written so that tokenising the listing gives it back
// with the text that follows: its keyword, or when name characters follow a
// conditional keyword, the shortest abbreviation with "." that matches it.
std::string spelling(uint8_t token, const std::string& continuation) {
  std::string kw = keyword_text(token);
  if (kw.empty() || matches(kw + continuation, token, kw.size())) return kw;
  for (size_t n = 1; n <= kw.size(); ++n) {
    std::string abbr = kw.substr(0, n) + ".";
    if (matches(abbr + continuation, token, abbr.size())) return abbr;
  }
  return kw;
}

struct Piece {
  std::string text;
  uint8_t token;  // 0 for plain text
};

}  // namespace

std::string list_program(std::span<const uint8_t> b) {
  std::string out;
  size_t p = 0;
  std::vector<Piece> pieces;
  while (p + 3 <= b.size() && b[p] != 0) {
    size_t len = b[p];
    if (len < 4 || p + len > b.size()) break;
    out += std::to_string(b[p + 1] | (b[p + 2] << 8));
    out += ' ';
    pieces.clear();
    bool in_string = false, verbatim = false, statement_start = true;
    for (size_t i = p + 3; i < p + len - 1; ++i) {
      uint8_t c = b[i];
      std::string t;
      if (in_string || verbatim) {
        if (c == '"' && in_string) in_string = false;
        append_pc_byte(t, c);
        pieces.push_back({t, 0});
        continue;
      }
      if (c == '"') {
        in_string = true;
        statement_start = false;
        pieces.push_back({"\"", 0});
        continue;
      }
      if (c == ' ' || c == ',') {
        pieces.push_back({std::string(1, char(c)), 0});
        continue;
      }
      if (c == '*' && statement_start) verbatim = true;
      if (c == tok::LINE_NUMBER && i + 3 < p + len) {
        pieces.push_back({std::to_string(decode_line_number(&b[i + 1])), 0});
        i += 3;
        continue;
      }
      statement_start = (c == ':' || c == tok::THEN || c == tok::ELSE || c == tok::REPEAT ||
                         c == tok::ERROR);
      if (c >= 0x80) {
        pieces.push_back({keyword_text(c), c});
        if (c == tok::REM || c == tok::DATA) verbatim = true;
      } else {
        append_pc_byte(t, c);
        pieces.push_back({t, 0});
      }
    }
    // From the right, so that each keyword sees how the text after it is spelt.
    for (size_t k = pieces.size(); k-- > 0;) {
      if (!pieces[k].token) continue;
      std::string continuation;
      for (size_t j = k + 1; j < pieces.size(); ++j) {
        const std::string& t = pieces[j].text;
        size_t m = 0;
        while (m < t.size() && (is_name_char(uint8_t(t[m])) || t[m] == '.')) ++m;
        continuation += t.substr(0, m);
        if (m < t.size() || t.empty()) break;
      }
      if (!continuation.empty()) pieces[k].text = spelling(pieces[k].token, continuation);
    }
    for (const Piece& piece : pieces) out += piece.text;
    out += '\n';
    p += len;
  }
  return out;
}

}  // namespace kry
