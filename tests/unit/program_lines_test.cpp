// Walking the program: check_program, find_line, line_number_of,
// find_line_with_token, and the untrapped-error output.
#include <gtest/gtest.h>

#include "basic/runtime/errors.h"
#include "basic/runtime/print_char.h"
#include "basic/program/tokens.h"
#include "machine_fixture.h"

namespace kry {
namespace {

// Loads five short lines on a new machine and checks the searches that step through them by each
// line's leading length byte. Results are 16-bit positions in DATA, so one search can start where
// another stopped. Two lines share the number 20 to show which one is found. The later tests start
// their own machine and cover an empty or oversized program and the printing routines.
class ProgramLines : public ::testing::Test {
 protected:
  void SetUp() override {
    test::start_machine("P");
    test::load_program_text("10 REM a\n20 DATA 1\n20 REM b\n40 DATA 2\n65000 REM\n");
  }
};

TEST_F(ProgramLines, CheckProgramFindsTopAndCompletesTheMarker) {
  const uint16_t top = ld16(ws::TOP);
  EXPECT_EQ(DATA[top - 3], 0);
  EXPECT_EQ(DATA[top - 2], 0xFF);
  EXPECT_EQ(DATA[top - 1], 0xFF);
  EXPECT_EQ(ld16(ws::LOMEM), top);
  // HEAP_TOP is a segment, rounded up to the next 16 bytes: TOP = 0x1234 gives DATA_SEG + 0x124.
  EXPECT_EQ(ld16(ws::HEAP_TOP), DATA_SEG + (top + 15) / 16);
}

TEST_F(ProgramLines, FindLine) {
  const uint16_t page0 = page();
  struct Case {
    uint16_t n;
    uint16_t found_number;
    bool exact;
  } cases[] = {{0, 10, false}, {10, 10, true}, {11, 20, false}, {20, 20, true}, {21, 40, false},
               {65000, 65000, true}, {65001, 65535, false}, {65535, 65535, true}};
  // The search stops at the first line numbered n or higher, so 11 finds 20. Past 65000 it reaches
  // the end marker, whose 0xFF 0xFF reads as 65535, which is why 65535 counts as exact.
  for (const Case& c : cases) {
    LineSearch s = find_line(c.n);
    EXPECT_EQ(line_number_at(s.pos), c.found_number) << c.n;
    EXPECT_EQ(s.exact, c.exact) << c.n;
  }
  EXPECT_EQ(find_line(20).pos, page0 + DATA[page0]);  // the first of two lines 20
}

TEST_F(ProgramLines, LineNumberOf) {
  const uint16_t p = page();
  EXPECT_EQ(line_number_of(p), 0);  // not above PAGE
  EXPECT_EQ(line_number_of(uint16_t(p + 1)), 10);
  EXPECT_EQ(line_number_of(uint16_t(p + DATA[p] - 1)), 10);  // its CR
  EXPECT_EQ(line_number_of(uint16_t(p + DATA[p])), 20);
  EXPECT_EQ(line_number_of(uint16_t(ld16(ws::TOP) + 5)), 0);  // beyond the end marker
  EXPECT_EQ(line_number_of(ws::LINE_BUFFER), 0);               // EVAL's buffer
}

TEST_F(ProgramLines, FindLineWithToken) {
  TokenSearch s = find_line_with_token(page(), tok::DATA);
  ASSERT_TRUE(s.found);
  EXPECT_EQ(line_number_of(s.pos), 20);
  EXPECT_EQ(DATA[s.pos], tok::DATA);
  s = find_line_with_token(find_line(21).pos, tok::DATA);
  EXPECT_EQ(line_number_of(s.pos), 40);
  s = find_line_with_token(page(), tok::DEF);
  EXPECT_FALSE(s.found);
  // The end marker takes the three bytes below TOP, which puts this CR at TOP - 4.
  EXPECT_EQ(s.pos, ld16(ws::TOP) - 4);  // the CR of the last line
}

TEST(CheckProgram, EmptyProgramAndNoRoom) {
  test::start_machine("P");
  test::load_program_text("");
  EXPECT_EQ(ld16(ws::TOP), page() + 3);
  // Lines running past the first 64 KB: "No room".
  st16(ws::PAGE, 0xFF00);
  // Two lines of 0x80 bytes fill 0xFF00 to 0xFFFF, so the next would start at 0x10000, beyond a
  // 16-bit position. The counter is 32 bits wide because it must reach 0x10000 to end the loop.
  for (uint32_t a = 0xFF00; a < 0x10000; a += 0x80) {
    DATA[a] = 0x80;
    DATA[a + 0x7F] = CR;
  }
  try {
    check_program(false);
    FAIL();
  } catch (const BasicError& e) {
    EXPECT_EQ(e.number, err::NO_ROOM);
  }
}

TEST(PrintChar, CountAndWidth) {
  test::start_machine("P");
  test::CapturedOutput out;
  DATA[ws::WIDTH] = 10;
  for (int i = 0; i < 25; ++i) print_char(uint8_t('A' + i));
  EXPECT_EQ(out.text, "ABCDEFGHIJ\nKLMNOPQRST\nUVWXY");
  EXPECT_EQ(DATA[ws::COUNT], 5);
  print_char(7);  // below CR: COUNT unchanged
  EXPECT_EQ(DATA[ws::COUNT], 5);
  print_char(CR);
  EXPECT_EQ(DATA[ws::COUNT], 0);
  DATA[ws::WIDTH] = 0;
  for (int i = 0; i < 300; ++i) print_char('x');
  EXPECT_EQ(DATA[ws::COUNT], 300 % 256);  // wraps, and no break is ever inserted
  // Offset 30 lies past the breaks that width 10 left at offsets 10 and 21.
  EXPECT_EQ(out.text.find('\n', 30), std::string::npos);
}

TEST(PrintExpanded, PhrasesTokensAndDecimal) {
  test::start_machine("P");
  test::CapturedOutput out;
  for (unsigned n : {0u, 9u, 29u, 33u, 42u}) {
    print_expanded(code_phys(message_text_offset(n)));
    print_char('|');
  }
  print_expanded(code_phys(own_text_offset(OwnText::LineSpace)));
  print_char('|');
  print_decimal(0);
  print_decimal(65535);
  EXPECT_EQ(out.text,
            "No room|Missing \"|No such FN/PROC|Can't match FOR|Out of DATA|LINE space|65535");
}

}  // namespace
}  // namespace kry
