// The keyword matcher, the tokeniser's flags and the line-number encoding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basic/runtime/errors.h"
#include "basic/program/tokeniser.h"
#include "basic/program/tokens.h"
#include "basic/runtime/workspace.h"

namespace kry {
namespace {

// Appends the CR that ends a line and checks that tokenise, which advances p, stops exactly on it.
// When tokenise throws, the exception leaves before that check, so the error tests call this
// inside a try.
std::vector<uint8_t> tok_text(const std::string& text, bool statement_start = true) {
  std::vector<uint8_t> src(text.begin(), text.end());
  src.push_back(CR);
  uint8_t out[300];
  const uint8_t* p = src.data();
  size_t n = tokenise(p, out, statement_start);
  EXPECT_EQ(*p, CR);
  return std::vector<uint8_t>(out, out + n);
}

// Values pass as int so that one list can mix token constants, characters and hex bytes; each is
// cut to its low eight bits.
std::vector<uint8_t> bytes(std::initializer_list<int> b) {
  std::vector<uint8_t> v;
  for (int x : b) v.push_back(uint8_t(x));
  return v;
}
std::vector<uint8_t> ascii(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }
// The left side is a copy that grows, so a chain of + appends its pieces in reading order.
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The flag goes to tokenise as the state before the first character; a later position in the text
// sets its own, as "A=TIME" shows by giving TIME rather than TIME_STMT.
struct Case {
  const char* text;
  bool statement_start;
  std::vector<uint8_t> want;
};

TEST(Tokeniser, Cases) {
  // Near misses sit together: PRINT matches in front of a name letter but TIME does not, AND is a
  // token after 1 but not after &, where its A is a hex digit, and the STRING$ token takes in the
  // opening bracket.
  const std::vector<Case> cases = {
      {"PRINTX", true, bytes({tok::PRINT}) + ascii("X")},
      {"TIMEX", true, ascii("TIMEX")},
      {"TIME=1", true, bytes({tok::TIME_STMT}) + ascii("=1")},
      {"A=TIME", true, ascii("A=") + bytes({tok::TIME})},
      {"P.", true, bytes({tok::PRINT})},
      {"E.", true, bytes({tok::ENDPROC})},
      {"X=GE.", true, ascii("X=") + bytes({tok::GET_S})},
      {"X=INK.", true, ascii("X=") + bytes({tok::INKEY_S})},
      {"print", true, ascii("print")},
      {"A=XTO", true, ascii("A=XTO")},
      {"A=&FEED", true, ascii("A=&FEED")},
      {"A=&AND", true, ascii("A=&AND")},
      {"A=1AND2", true, ascii("A=1") + bytes({tok::AND}) + ascii("2")},
      {"GOTO10", true, bytes({tok::GOTO, tok::LINE_NUMBER, 0x54, 0x4A, 0x40})},
      {"GOTO 200", true, bytes({tok::GOTO, ' ', tok::LINE_NUMBER, 0x64, 0x48, 0x40})},
      {"GOTO X", true, bytes({tok::GOTO}) + ascii(" X")},
      {"GOTO 0", true, bytes({tok::GOTO}) + ascii(" 0")},
      {"ON X GOTO 10,20", true,
       bytes({tok::ON}) + ascii(" X ") +
           bytes({tok::GOTO, ' ', tok::LINE_NUMBER, 0x54, 0x4A, 0x40, ',', tok::LINE_NUMBER, 0x54,
                  0x54, 0x40})},
      {"PRINT \"PRINT\"", true, bytes({tok::PRINT}) + ascii(" \"PRINT\"")},
      {"REM PRINT", true, bytes({tok::REM}) + ascii(" PRINT")},
      {"DATA PRINT,1", true, bytes({tok::DATA}) + ascii(" PRINT,1")},
      {"*CAT PRINT", true, ascii("*CAT PRINT")},
      {"A=1:*CAT", true, ascii("A=1:*CAT")},
      {"A=2*PRINT", true, ascii("A=2*") + bytes({tok::PRINT})},
      {"IF A THEN PTR#1=0", true,
       bytes({tok::IF}) + ascii(" A ") + bytes({tok::THEN, ' ', tok::PTR_STMT}) + ascii("#1=0")},
      {"IF A THEN 10 ELSE 20", true,
       bytes({tok::IF}) + ascii(" A ") +
           bytes({tok::THEN, ' ', tok::LINE_NUMBER, 0x54, 0x4A, 0x40, ' ', tok::ELSE, ' ',
                  tok::LINE_NUMBER, 0x54, 0x54, 0x40})},
      {"FNfoo", false, bytes({tok::FN}) + ascii("foo")},
      {"PROCTO", true, bytes({tok::PROC}) + ascii("TO")},
      {"COLOR 1", true, bytes({tok::COLOUR}) + ascii(" 1")},
      {"A$=STRING$(2,\"x\")", true, ascii("A$=") + bytes({tok::STRING_S}) + ascii("2,\"x\")")},
      {"REPEATX=1", true, bytes({tok::REPEAT}) + ascii("X=1")},
      {"ENDPROCESS=1", true, ascii("ENDPROCESS=1")},
      {"X=TIME.", false, ascii("X=") + bytes({tok::TIME})},
  };
  for (const Case& c : cases) EXPECT_EQ(tok_text(c.text, c.statement_start), c.want) << c.text;
}

// A run of A's holds no keyword, so output is as long as input and the limit falls between 251 and
// 252 bytes.
TEST(Tokeniser, LineSpaceAt252Bytes) {
  EXPECT_EQ(tok_text(std::string(251, 'A')).size(), 251u);
  try {
    tok_text(std::string(252, 'A'));
    FAIL() << "no error";
  } catch (const BasicError& e) {
    EXPECT_EQ(e.number, 0);
  }
}

TEST(Tokeniser, LineNumberTooBig) {
  try {
    tok_text("GOSUB 65536");
    FAIL() << "no error";
  } catch (const BasicError& e) {
    EXPECT_EQ(e.number, err::TOO_BIG);
  }
  // In 65535 both bytes are FF: their low six bits give 7F and 7F, and their top bits, 30 and 0C,
  // combine to 3C, which XOR 54 gives 68.
  EXPECT_EQ(tok_text("GOSUB 65535"), bytes({tok::GOSUB, ' ', tok::LINE_NUMBER, 0x68, 0x7F, 0x7F}));
}

TEST(LineNumberEncoding, RoundTripsEveryNumber) {
  // The counter is wider than 16 bits because a uint16_t would wrap to 0 and the loop would not
  // end.
  for (uint32_t n = 0; n < 65536; ++n) {
    uint8_t b[3];
    encode_line_number(uint16_t(n), b);
    // Within 40 to 7F no encoded byte can be mistaken for the CR that ends a line.
    for (uint8_t x : b) ASSERT_TRUE(x >= 0x40 && x <= 0x7F) << n;
    ASSERT_EQ(decode_line_number(b), n);
  }
  uint8_t b[3];
  // 200 is C8: its low six bits, 8, give 48, the high byte 0 gives 40, and the top bits C0 shifted
  // down to 30, XOR 54, give 64.
  encode_line_number(200, b);
  EXPECT_EQ(b[0], 0x64);
  EXPECT_EQ(b[1], 0x48);
  EXPECT_EQ(b[2], 0x40);
}

TEST(MatchKeyword, AbbreviationsAndConditionals) {
  auto m = [](const char* s) {
    std::string t = std::string(s) + "\r";
    return match_keyword(reinterpret_cast<const uint8_t*>(t.c_str()));
  };
  EXPECT_EQ(m("PRO.").token, tok::PROC);
  // The length counts the dot, so a caller skips the whole abbreviation.
  EXPECT_EQ(m("PRO.").length, 4u);
  // The matcher reports the plain TIME token even before "="; TIME_STMT appears only in what
  // tokenise writes.
  EXPECT_EQ(m("TIME=").token, tok::TIME);
  EXPECT_EQ(m("TIMEX").token, 0);
  EXPECT_EQ(m("PRINTX").token, tok::PRINT);
  EXPECT_EQ(m("PRINTX").length, 5u);
  EXPECT_EQ(m("ZZ").token, 0);
  EXPECT_EQ(m("1").token, 0);
}

}  // namespace
}  // namespace kry
