// Listing out: a tokenised program back as text that tokenises to the same
// bytes.
#include <string>
#include <vector>

#include "basic/program/keyword_table.h"
#include "basic/program/program_text.h"
#include "basic/program/tokeniser.h"
#include "basic/program/tokens.h"
#include "basic/runtime/workspace.h"
#include "common/pc_charset.h"
#include "common/utf8.h"

namespace kry {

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
