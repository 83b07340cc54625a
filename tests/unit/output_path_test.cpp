// Character output through the write-character vector to the stream display,
// and the statements every program has from the start.
#include <gtest/gtest.h>

#include <string>

#include "basic/runtime/errors.h"
#include "basic/runtime/print_char.h"
#include "basic/statements/statement_table.h"
#include "basic/program/tokens.h"
#include "machine_fixture.h"

namespace kry {
namespace {

std::string shown(std::initializer_list<int> bytes) {
  test::CapturedOutput out;
  for (int b : bytes) print_char(uint8_t(b));
  return out.finish();
}

// Each case starts on a new machine, with the cursor at the top left.
TEST(StreamDisplay, TextRules) {
  struct Case {
    std::initializer_list<int> bytes;
    const char* text;
  } cases[] = {
      {{'A', 13, 10, 'B'}, "A\nB"},              // CR LF is one new line
      {{'A', 13, 'B'}, "A\rB"},                  // a lone CR
      {{'A', 10, 'B'}, "A\n B"},                 // a lone LF keeps the column
      {{'A', 13}, "A\r"},                        // a CR at the very end
      {{'A', 'B', 8, 'C'}, "AB\bC"},             // back a cell, then drawn over
      {{'A', 9, 'B'}, "A B"},                     // forward over a blank cell
      {{'A', 'B', 13, 9, 'X'}, "AB\rAX"},        // forward over a cell already sent
      {{8, 7}, "\a"},                            // a move that draws nothing; the bell
      {{1, 2, 3, 6, 0, 14, 15}, ""},              // other control codes write nothing
      {{27, 31, 27, 13, 127}, "▼♪\b "},          // glyphs of control codes; 127 blanks the last
      {{0x82, 0xC9, 0xE1, 0xFE}, "é╔ß■"},        // the PC character set as UTF-8
      {{0x9C, 0xB0, 0xFF}, "£░\u00A0"},
  };
  for (const Case& c : cases) {
    test::start_machine("P");
    EXPECT_EQ(shown(c.bytes), c.text);
  }
}

TEST(Statements, EditingCommandsAreSyntaxErrors) {
  test::start_machine("P");
  for (uint8_t t = tok::AUTO; t <= tok::SAVE; ++t) {
    try {
      STATEMENT_TABLE[t - FIRST_STATEMENT_TOKEN](ws::LINE_BUFFER);
      ADD_FAILURE() << int(t);
    } catch (const BasicError& e) {
      EXPECT_EQ(e.number, err::SYNTAX) << int(t);
    }
  }
}

}  // namespace
}  // namespace kry
