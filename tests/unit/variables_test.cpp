// Variables on the heap, byte for byte: records, string blocks, lookup
// distinctions, indirection, assignment and DIM.
#include <string>
#include <vector>

#include "expr_fixture.h"

namespace kry::test {
namespace {

using Vars = ExprTest;

// The record holds the link, the name without its first letter, a zero and the five-byte value.
// Those 9 bytes take one 16-byte paragraph, so the heap top rises by one.
TEST_F(Vars, RealRecordLayout) {
  const uint16_t p = heap_top();
  run("AB=5");
  EXPECT_EQ(bytes_at(para_addr(p), 9), "00 00 42 00 05 00 00 00 00");
  EXPECT_EQ(heap_top(), p + 1);
  run("AB=0.5");
  // The last byte tells the forms apart: zero with the integer 5 above, nonzero for the fraction.
  EXPECT_EQ(bytes_at(addr_of("AB"), 5), "00 00 00 00 7F");
  // A second record of the same list is linked from the first.
  run("AC%=-1");
  EXPECT_EQ(rd16(DATA_BASE + para_addr(p)), p + 1);
  // AC% shares the list of AB because both names begin with A; the % is stored as part of the
  // name.
  EXPECT_EQ(bytes_at(para_addr(p + 1) + 2, 8), "43 25 00 FF FF FF FF 00");
}

TEST_F(Vars, StringCapacityAndGrowth) {
  const uint16_t p = heap_top();
  run("A$=\"ABC\"");
  // Record: link, "$", 0, descriptor (length 3, capacity 16, block p + 1).
  EXPECT_EQ(bytes_at(para_addr(p) + 4, 2), "03 10");
  EXPECT_EQ(rd16(DATA_BASE + para_addr(p) + 6), p + 1);
  EXPECT_EQ(heap_top(), p + 2);
  EXPECT_EQ(sval("A$"), "ABC");
  // 17 characters round up to a capacity of 32, one paragraph more, and the block keeps its
  // address.
  run("A$=STRING$(17,\"X\")");  // last on the heap: grows in place
  EXPECT_EQ(bytes_at(para_addr(p) + 4, 2), "11 20");
  EXPECT_EQ(rd16(DATA_BASE + para_addr(p) + 6), p + 1);
  EXPECT_EQ(heap_top(), p + 3);
  // The record of B takes paragraph p + 3, directly behind the block, so 33 characters need a new
  // block of 48 bytes at p + 4.
  run("B=1:A$=STRING$(33,\"Y\")");  // no longer last: moves to the heap top
  EXPECT_EQ(bytes_at(para_addr(p) + 4, 2), "21 30");
  EXPECT_EQ(rd16(DATA_BASE + para_addr(p) + 6), p + 4);
  EXPECT_EQ(heap_top(), p + 7);
  EXPECT_EQ(sval("A$"), std::string(33, 'Y'));
  // Emptying a string sets only the length to 0; the capacity stays for later use.
  run("A$=\"\"");
  EXPECT_EQ(bytes_at(para_addr(p) + 4, 2), "00 30");
  // 241 rounds up to 256, which a byte cannot hold, so the capacity reads 255 although the block
  // takes 16 full paragraphs.
  run("A$=STRING$(241,\"Z\")");  // still last: capacity 255 in place
  EXPECT_EQ(bytes_at(para_addr(p) + 4, 2), "F1 FF");
  EXPECT_EQ(rd16(DATA_BASE + para_addr(p) + 6), p + 4);
  EXPECT_EQ(heap_top(), p + 4 + 16);
  run("A$=A$");  // in place
  EXPECT_EQ(sval("A$"), std::string(241, 'Z'));
  EXPECT_EQ(heap_top(), p + 4 + 16);
  run("C$=STRING$(250,\"C\")");  // a new variable's block: 16 paragraphs after its record
  EXPECT_EQ(bytes_at(para_addr(p + 20) + 4, 2), "FA FF");
  EXPECT_EQ(heap_top(), p + 21 + 16);
}

TEST_F(Vars, IndirectionBytes) {
  // The string puts O at 4100 and CR at 4101. 300 is cut to 44, a comma, which replaces the O, and
  // the word at 4102 becomes FF FF.
  run("$4096=\"HELLO\":?4100=300:|4102=-1");
  EXPECT_EQ(bytes_at(4096, 8), "48 45 4C 4C 2C 0D FF FF");
  EXPECT_EQ(ival("|4102"), 65535);
  EXPECT_EQ(ival("?4100"), 44);
  EXPECT_EQ(sval("$4096"), "HELL,");
  EXPECT_EQ(ival("?4096+1"), 0x49);  // ?A+1 is (?A)+1
  run("!5000=&12345678:A=4996:B%=4999");
  EXPECT_EQ(ival("A!4"), 0x12345678);
  EXPECT_EQ(ival("B%?1"), 0x78);
  // The long lies as 78 56 34 12 from 5000, so the word at 4999 + 2 is 56 34, or 3456 hex.
  EXPECT_EQ(ival("B%|2"), 0x3456);
  run("A!4=7");
  EXPECT_EQ(ival("!5000"), 7);
  run("A$=\"S\"");
  std::string rest;
  // A string variable is no base for ?, so evaluation ends after A$ and leaves "?1" unread.
  EXPECT_EQ(sval("A$?1"), "S");
  eval("A$?1", &rest);
  EXPECT_EQ(rest, "?1");
  EXPECT_EQ(run_error("A=1E10:A!0=1"), err::TOO_BIG);
}

TEST_F(Vars, IndirectStringReads) {
  std::memset(DATA + 8192, 'x', 300);
  // With no CR within reach the string reads as empty, not as a cut-off piece; a CR at offset 255
  // is still found.
  EXPECT_EQ(sval("$8192"), "");
  DATA[8192 + 255] = CR;
  EXPECT_EQ(sval("$8192"), std::string(255, 'x'));
  // Through the top of memory the bytes wrap inside their segment.
  EXPECT_EQ(error_of([] { run("$&FFFFFFFF=STRING$(200,\"Q\")"); }), -1);
  // As a 32-bit address -1 equals &FFFFFFFF, so this reads back the string just written.
  EXPECT_EQ(sval("$-1"), std::string(200, 'Q'));
}

TEST_F(Vars, LookupDistinctions) {
  run("AB=1");
  EXPECT_EQ(eval_error("ABC"), err::NO_SUCH_VARIABLE);
  EXPECT_EQ(eval_error("A"), err::NO_SUCH_VARIABLE);
  EXPECT_EQ(eval_error("AB$"), err::NO_SUCH_VARIABLE);
  EXPECT_EQ(eval_error("AB%"), err::NO_SUCH_VARIABLE);
  run("ABC=2");
  EXPECT_EQ(ival("AB*10+ABC"), 12);
  // Starting afresh tests the prefix the other way round: a longer name must not answer for a
  // shorter one.
  new_program();
  run("ABC=2");
  EXPECT_EQ(eval_error("AB"), err::NO_SUCH_VARIABLE);

  run("DIM A(3)");
  EXPECT_EQ(eval_error("A"), err::NO_SUCH_VARIABLE);
  run("A=7:A(1)=8");
  EXPECT_EQ(ival("A*10+A(1)"), 78);

  run("A%=1:a%=2:DIM A%(2):A%(1)=3");
  EXPECT_EQ(ival("A%*100+a%*10+A%(1)"), 123);
  EXPECT_EQ(ld32(4), 1u);  // A% is the static variable
  std::string rest;
  EXPECT_EQ(ival("A%X"), 1);
  eval("A%X", &rest);
  EXPECT_EQ(rest, "X");
  run("ABC$=\"Q\"");
  EXPECT_EQ(sval("ABC$X"), "Q");
  eval("ABC$X", &rest);
  EXPECT_EQ(rest, "X");
  run("`_9=5:_`=6:z@=7");
  EXPECT_EQ(ival("`_9+_`+z@"), 18);

  clear_variables();  // CLEAR keeps the static variables only
  EXPECT_EQ(ival("A%"), 1);
  EXPECT_EQ(eval_error("a%"), err::NO_SUCH_VARIABLE);
  // The heap begins again at the first paragraph boundary at or above TOP: a TOP of 1234 hex gives
  // paragraph 124 hex.
  EXPECT_EQ(heap_top(), DATA_SEG + (ld16(ws::TOP) + 15) / 16);
}

TEST_F(Vars, DamagedListEndsTheSearch) {
  run("AB=1:AC=2");
  const uint16_t first = ld16(ws::VAR_LIST_HEADS);
  // AB's record fills one paragraph, so AC's is at first + 1. The two now link in a circle, and a
  // search that only waited for a zero link would not return.
  wr16(DATA_BASE + para_addr(first + 1), first);  // AC's link back to AB
  EXPECT_EQ(eval_error("AD"), err::NO_SUCH_VARIABLE);
}

TEST_F(Vars, Assignment) {
  // Conversion to an integer drops the fraction towards zero, so -2.7 gives -2 and not -3.
  run("A%=2.7:B%=-2.7:C=5:LET D$=\"X\":?5000=-1");
  EXPECT_EQ(ival("A%"), 2);
  EXPECT_EQ(ival("B%"), -2);
  EXPECT_EQ(bytes_at(addr_of("C"), 5), "05 00 00 00 00");
  EXPECT_EQ(ival("?5000"), 255);
  const std::vector<std::pair<const char*, int>> cases = {
      {"A%=1E10", err::TOO_BIG}, {"A$=5", err::TYPE_MISMATCH}, {"A=\"\"", err::TYPE_MISMATCH},
      {"A 5", err::MISTAKE}, {"1=2", err::SYNTAX}, {"X(1)=2", err::ARRAY},
      {"$5000=1", err::TYPE_MISMATCH}, {"?5000=\"A\"", err::TYPE_MISMATCH},
  };
  for (auto [s, want] : cases) EXPECT_EQ(run_error(s), want) << s;
  // The failed array assignment left a record without dimensions.
  EXPECT_EQ(run_error("DIM X(3)"), err::ARRAY);
  EXPECT_EQ(eval_error("X(0)"), err::ARRAY);
  // A target that does not exist is created even when the right side fails.
  EXPECT_EQ(run_error("FRESH=1/0"), err::DIVISION_BY_ZERO);
  EXPECT_EQ(ival("FRESH"), 0);
}

TEST_F(Vars, TargetIsLocatedBeforeTheRightSide) {
  // EVAL runs the evaluator again while the target is already held, so the nested run must leave
  // that target intact.
  run("DIM A(3):I=1:A(I)=EVAL(\"I\")+1");
  EXPECT_EQ(ival("A(1)"), 2);
  run("I%=5000:!I%=EVAL(\"I%\")");
  EXPECT_EQ(ival("!5000"), 5000);
}

TEST_F(Vars, ArrayElements) {
  run("DIM A(3):A(3)=9");
  EXPECT_EQ(ival("A(3)"), 9);
  // 65537 and -65535 both equal 1 modulo 65536; a check made after cutting to 16 bits would take
  // them for A(1).
  for (const char* e : {"A(4)", "A(-1)", "A(65537)", "A(-65535)"})
    EXPECT_EQ(eval_error(e), err::SUBSCRIPT) << e;
  run("DIM B%(2,3):B%(2,3)=7:B%( 0 , 1 )=1");
  // The sizes are 3 and 4 and the last subscript runs fastest: 2 * 4 + 3 = 11 elements of 4 bytes,
  // 44 in all.
  EXPECT_EQ(addr_of("B%(2,3)") - addr_of("B%(0,0)"), 44u);
  EXPECT_EQ(ival("B%(2,3)+B%(0,1)"), 8);
  EXPECT_EQ(eval_error("B%(1)"), err::MISSING_COMMA);
  EXPECT_EQ(eval_error("B%(1,2,3)"), err::MISSING_BRACKET);
  run("DIM S$(2):S$(2)=\"HI\"");
  EXPECT_EQ(sval("S$(2)+S$(1)"), "HI");
  run("B%(1,1)=5000:!5004=3");
  EXPECT_EQ(ival("B%(1,1)!4"), 3);
}

TEST_F(Vars, ArrayRecordLayout) {
  const uint16_t p = heap_top();
  run("DIM AB%(2,1)");
  // Link, "B%(", 0, d = 2, sizes 3 and 2, then 6 four-byte elements.
  EXPECT_EQ(bytes_at(para_addr(p), 12), "00 00 42 25 28 00 02 03 00 02 00 00");
  // The header is 11 bytes and the elements 24; 35 bytes round up to 3 paragraphs.
  EXPECT_EQ(heap_top(), p + (11 + 24 + 15) / 16);
  const uint16_t q = heap_top();
  run("DIM W(0)");
  EXPECT_EQ(bytes_at(para_addr(q) + 2, 6), "28 00 01 01 00 00");
  EXPECT_EQ(heap_top(), q + 1);
}

TEST_F(Vars, DimLimits) {
  run("DIM A(65535)");
  EXPECT_EQ(bytes_at(addr_of("A(0)") - 3, 3), "01 00 00");  // 65536 stored as 0
  EXPECT_EQ(ival("A(65535)"), 0);
  new_program();
  // 256 * 256 is 65536 elements, still accepted, while 256 * 257 for C(255,256) below is refused.
  run("DIM A%(255,255)");
  EXPECT_EQ(ival("A%(255,255)"), 0);
  new_program();
  const std::vector<std::pair<const char*, int>> cases = {
      {"DIM B(65536)", err::DIM_SPACE}, {"DIM C(255,256)", err::DIM_SPACE},
      {"DIM D(65535,0,0)", err::DIM_SPACE}, {"DIM Z(-1)", err::BAD_DIM},
      {"DIM E(1", err::MISSING_BRACKET}, {"DIM 5", err::BAD_DIM}, {"DIM", err::BAD_DIM},
      {"DIM Q$ 5", err::BAD_DIM}, {"DIM ?5000 5", err::BAD_DIM}, {"DIM |5000 5", err::BAD_DIM},
      {"DIM F -2", err::DIM_SPACE}, {"DIM G 600000", err::DIM_SPACE},
      {"DIM H(9999,9)", err::DIM_SPACE}, {"DIM $5000 1", err::BAD_DIM},
  };
  for (auto [s, want] : cases) EXPECT_EQ(run_error(s), want) << s;
  // Each failed DIM left its record without dimensions.
  for (const char* e : {"Z(0)", "B(0)", "H(0,0)"}) EXPECT_EQ(eval_error(e), err::ARRAY) << e;
  EXPECT_EQ(run_error("DIM Z(5)"), err::ARRAY);
  run("DIM A(3)");
  // The name already has dimensions, so the subscript is checked against them first: 2 is in range
  // and ends in BAD_DIM, 9 is not and gives SUBSCRIPT.
  EXPECT_EQ(run_error("DIM A(2)"), err::BAD_DIM);
  EXPECT_EQ(run_error("DIM A(9)"), err::SUBSCRIPT);
  EXPECT_EQ(run_error("DIM A(1) 5"), err::BAD_DIM);
}

TEST_F(Vars, DimByteBlocks) {
  const uint16_t p = heap_top();
  run("DIM X 10");
  const uint16_t after_x = heap_top();
  EXPECT_EQ(ival("X"), int64_t(para_addr(after_x - 1)));
  EXPECT_EQ(ival("X") % 16, 0);
  EXPECT_EQ(after_x, p + 1 + 1);  // X's record, then 11 bytes in one paragraph
  EXPECT_EQ(bytes_at(addr_of("X"), 5).substr(12), "00");  // stored as an integer
  // A size of n reserves n + 1 bytes, so -1 reserves none and yields the current heap top.
  run("DIM Y% -1");
  EXPECT_EQ(ival("Y%"), int64_t(para_addr(heap_top())));
  run("DIM !5000 15, M%(2), N 0");
  // The 16 bytes for !5000 need no record, so M%'s record follows them directly, with 8 bytes of
  // header before its first element.
  EXPECT_EQ(int64_t(addr_of("M%(0)")), ival("!5000") + 16 + 8);
  EXPECT_EQ(ival("N"), int64_t(para_addr(heap_top() - 1)));
}

}  // namespace
}  // namespace kry::test
