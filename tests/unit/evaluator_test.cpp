// The evaluator: priority levels, relational reading, factors, strings and
// their functions, EVAL, the errors, and "No room" under deep nesting.
#include <string>
#include <vector>

#include "basic/numbers/number_conversion.h"
#include "expr_fixture.h"
#include "basic/numbers/real_arith.h"

namespace kry::test {
namespace {

using Eval = ExprTest;

struct NumCase {
  const char* expr;
  const char* want;  // a literal read by read_number (a leading "-" negates)
};

// Appends the CR that ends program text, so the reader has a terminator to stop at. The sign is
// stripped first and applied afterwards: "-125" is read as 125 and then negated. The count in
// `used` is ignored, so trailing junk in a table entry would go unnoticed.
Num literal(const char* s) {
  bool minus = *s == '-';
  std::string t(s + (minus ? 1 : 0));
  t.push_back('\r');
  size_t used = 0;
  Num n = read_number(reinterpret_cast<const uint8_t*>(t.data()), used);
  return minus ? negate(n) : n;
}

// The table fixes how operators group. "2^3^2" is (2^3)^2 = 64, and "-2^2" is (-2)^2 = 4 because
// the sign binds tighter than the power. In "3 EOR 5 AND 4" the AND goes first: 5 AND 4 = 4, then
// 3 EOR 4 = 7. DIV truncates towards zero and MOD takes the sign of the dividend. "&123456789"
// keeps its low 32 bits, &23456789. The values for TOP and LOMEM depend on the fixture's
// SCRATCH_ROOM and must change with it.
TEST_F(Eval, NumericResults) {
  const std::vector<NumCase> cases = {
      {"2+3*4", "14"}, {"(2+3)*4", "20"}, {"1 AND 3 OR 4", "5"}, {"3 EOR 5 AND 4", "7"},
      {"2^3^2", "64"}, {"-2^2", "4"}, {"7 DIV 2", "3"}, {"-7 DIV 2", "-3"},
      {"-7 MOD 2", "-1"}, {"7 MOD -2", "1"}, {"7/2", "3.5"}, {"10-2-3", "5"},
      {"2147483647+1", "2147483648"}, {"--3", "3"}, {"+-+3", "-3"}, {"- 5", "-5"},
      {"1=1.0", "-1"}, {"1<2", "-1"}, {"2<1", "0"}, {"1 < = 2", "-1"}, {"2=<2", "-1"},
      {"1><2", "-1"}, {"2<>2", "0"}, {"2>=3", "0"}, {"3=>2", "-1"}, {"3>2", "-1"},
      {"1+1=2", "-1"}, {"NOT 0", "-1"}, {"NOT 1.9", "-2"}, {"NOT 1=0", "0"},
      {"TRUE", "-1"}, {"FALSE", "0"}, {"&FF", "255"}, {"&FFFFFFFF", "-1"},
      {"&123456789", "591751049"}, {"&7FFFFFFF+1", "2147483648"},
      {"\"AB\"<\"ABC\"", "-1"}, {"\"ABC\"<\"ABD\"", "-1"}, {"\"a\">\"B\"", "-1"},
      {"\"AB\"=\"AB\"", "-1"}, {"\"\"<\"A\"", "-1"}, {"\"B\"<=\"A\"", "0"},
      {"\"\xFF\">\"A\"", "-1"}, {"\"A\"+\"B\"=\"AB\"", "-1"},
      {"\"A\"<>\"B\"", "-1"}, {"\"B\">=\"B\"", "-1"}, {"\"A\">\"A\"", "0"}, {"\"AB\"=\"A\"", "0"},
      {"ASC\"\"", "-1"}, {"ASC\"AB\"", "65"}, {"LEN\"ABC\"", "3"}, {"LEN\"\"", "0"},
      {"INSTR(\"HELLO\",\"L\")", "3"}, {"INSTR(\"HELLO\",\"L\",4)", "4"},
      {"INSTR(\"HELLO\",\"L\",5)", "0"}, {"INSTR(\"HELLO\",\"LO\")", "4"},
      {"INSTR(\"HELLO\",\"LLX\")", "0"}, {"INSTR(\"HELLO\",\"O\",0)", "5"},
      {"INSTR(\"HELLO\",\"H\",-1)", "0"}, {"INSTR(\"HELLO\",\"\")", "0"},
      {"INSTR(\"A\"+\"BC\",\"C\",1+1)", "3"},
      {"VAL(\"  -12.5E1X\")", "-125"}, {"VAL(\"+3\")", "3"}, {"VAL(\"- 3\")", "0"},
      {"VAL(\"ABC\")", "0"}, {"VAL(\"&FF\")", "0"}, {"VAL\"2.5\"", "2.5"},
      {"EVAL(\"1+2\")", "3"}, {"EVAL(\"2)\")", "2"}, {"EVAL(\"EVAL(\"\"3*4\"\")+1\")", "13"},
      {"EVAL(\"PAGE\")", "2304"}, {"PAGE", "2304"}, {"TOP", "2562"}, {"LOMEM", "2562"},
      {"COUNT", "0"}, {"ERR", "0"}, {"ERL", "0"}, {"A%", "0"}, {"(((((7)))))", "7"},
  };
  for (const NumCase& c : cases) {
    Num got = num(c.expr);
    Num want = literal(c.want);
    // Compares by value, so an integer and a real that are equal both pass; the kind of a result
    // is checked in IntegerAndRealKinds. On failure the raw word and exponent are shown in hex and
    // decimal.
    EXPECT_EQ(num_compare(got, want), 0) << c.expr << " gave w=" << std::hex << got.w << " e=" << int(got.e);
  }
}

// An exponent byte of 0 marks an integer. 46340 squared is 2147395600 and still fits in 31 bits,
// while 46341 squared is 2147488281 and must turn real. 65536 squared is 2^32, whose low word is
// zero, so overflow can't be judged from that word alone. Division gives a real even when it is
// exact, as in 6/3.
TEST_F(Eval, IntegerAndRealKinds) {
  EXPECT_EQ(num("46340*46340").e, 0);
  EXPECT_NE(num("46341*46341").e, 0);
  EXPECT_NE(num("65536*65536").e, 0);
  EXPECT_NE(num("6/3").e, 0);
  EXPECT_TRUE(num("PI") == (Num{0x490FDAA2u, 0x81}));
  EXPECT_EQ(ival("-&80000000"), -2147483648LL);  // no overflow check on negation
  EXPECT_EQ(ival("HIMEM"), int64_t(himem_value()));
}

struct StrCase {
  const char* expr;
  std::string want;
};

// Counts and positions act through their low byte: 258 in MID$ means 2, 321 in CHR$ means 65, and
// 256 in STRING$ means 0. The -1 in LEFT$ likewise acts as 255 and returns the whole string. The
// last case joins 100 + 100 + 55 characters to reach exactly 255, the longest string that raises
// no error.
TEST_F(Eval, StringResults) {
  const std::vector<StrCase> cases = {
      {"\"A\"+\"B\"", "AB"}, {"\"A\"\"B\"", "A\"B"}, {"\"\"\"\"", "\""}, {"\"\"", ""},
      {"LEFT$(\"ABCDE\",2)", "AB"}, {"LEFT$(\"ABCDE\",300)", "ABCDE"},
      {"LEFT$(\"ABC\",-1)", "ABC"}, {"RIGHT$(\"ABCDE\",2)", "DE"}, {"RIGHT$(\"ABC\",0)", ""},
      {"RIGHT$(\"ABC\",5)", "ABC"}, {"MID$(\"ABCDE\",2,2)", "BC"}, {"MID$(\"ABCDE\",0,2)", "AB"},
      {"MID$(\"ABCDE\",2)", "BCDE"}, {"MID$(\"ABCDE\",5)", "E"}, {"MID$(\"ABCDE\",6)", ""},
      {"MID$(\"ABCDE\",2,0)", ""}, {"MID$(\"ABCDE\",258)", "BCDE"},
      {"STRING$(3,\"AB\")", "ABABAB"}, {"STRING$(0,\"A\")", ""}, {"STRING$(256,\"A\")", ""},
      {"STRING$(255,\"A\")", std::string(255, 'A')}, {"STRING$(9,\"\")", ""},
      {"CHR$(321)", "A"}, {"CHR$65+CHR$66", "AB"}, {"STR$(1E10)", "1E10"},
      {"STR$(1234567890)", "1.23456789E9"}, {"STR$~255", "FF"}, {"STR$~-1", "FFFFFFFF"},
      {"STR$ ~ 16", "10"}, {"STR$-2.5", "-2.5"},
      {"EVAL(\"\"\"X\"\"+\"\"Y\"\"\")", "XY"},
      // Several pending strings at once: arguments evaluated while others wait.
      {"LEFT$(\"AB\"+\"CD\",3)+\"!\"", "ABC!"}, {"MID$(LEFT$(\"HELLO\",4),2)", "ELL"},
      {"\"<\"+STRING$(2,\"A\"+\"B\")+RIGHT$(\"XYZ\",LEN\"AB\")+\">\"", "<ABABYZ>"},
      {"STRING$(100,\"A\")+STRING$(100,\"B\")+STRING$(55,\"C\")",
       std::string(100, 'A') + std::string(100, 'B') + std::string(55, 'C')},
  };
  for (const StrCase& c : cases) EXPECT_EQ(sval(c.expr), c.want) << c.expr;
}

TEST_F(Eval, StrUsesAtPercentOnlyWithByte3) {
  st32(ws::AT_PERCENT, 0x0002020A);  // fixed, 2 places, byte 3 clear
  EXPECT_EQ(sval("STR$(1234567890)"), "1.23456789E9");
  // Only byte 3 differs from the setting above, so the two fixed places now take effect and 1.5
  // gains a trailing zero.
  st32(ws::AT_PERCENT, 0x0102020A);
  EXPECT_EQ(sval("STR$(1.5)"), "1.50");
}

// Unused text is not an error here; the evaluator returns and leaves its position there for the
// caller to judge. An expression takes one relational operator, so "1<2<3" stops before the second
// "<". Words are already tokenised, which is why the rest after "A" shows AND as the byte 0x80.
TEST_F(Eval, StopsAtTheFirstCharacterItCannotUse) {
  const std::vector<std::pair<const char*, const char*>> cases = {
      {"1<2<3", "<3"}, {"\"A\"*2", "*2"}, {"\"A\"^2", "^2"}, {"\"A\" AND 1", "\x80 1"},
      {"\"A\"-\"B\"", "-\"B\""}, {"1 2", "2"}, {"2)", ")"}, {"SIN 0+1", ""},
  };
  for (auto [expr, want] : cases) {
    std::string rest;
    eval(expr, &rest);
    EXPECT_EQ(rest, want) << expr;
  }
}

TEST_F(Eval, Errors) {
  // Several cases sit just past a limit: STRING$(128,"AB") would make 256 characters, one too
  // many. "&ff" fails because hex digits must be capitals.
  const std::vector<std::pair<const char*, int>> cases = {
      {"1/0", err::DIVISION_BY_ZERO}, {"\"AB\"+1", err::TYPE_MISMATCH},
      {"1+\"A\"", err::TYPE_MISMATCH}, {"1<\"A\"", err::TYPE_MISMATCH},
      {"\"A\"<1", err::TYPE_MISMATCH}, {"2*\"A\"", err::TYPE_MISMATCH},
      {"1 OR \"A\"", err::TYPE_MISMATCH}, {"-\"A\"", err::TYPE_MISMATCH},
      {"LEN 1", err::TYPE_MISMATCH}, {"CHR$\"A\"", err::TYPE_MISMATCH},
      {"1==2", err::SYNTAX}, {"1<<2", err::SYNTAX}, {"1>>2", err::SYNTAX},
      {"1 = = 2", err::SYNTAX}, {"&ff", err::BAD_HEX}, {"&", err::BAD_HEX},
      {"\"abc", err::MISSING_QUOTE}, {"(1", err::MISSING_BRACKET}, {")", err::SYNTAX},
      {"", err::SYNTAX}, {"ZZ", err::NO_SUCH_VARIABLE}, {"ZZ(1)", err::NO_SUCH_VARIABLE},
      {"LEFT$(\"A\"", err::MISSING_COMMA}, {"LEFT$(\"A\",1", err::MISSING_BRACKET},
      {"MID$(\"A\",1,1", err::MISSING_BRACKET}, {"INSTR(\"A\"", err::MISSING_COMMA},
      {"STRING$(128,\"AB\")", err::STRING_TOO_LONG}, {"STRING$(2,\"A\"", err::MISSING_BRACKET},
      {"STRING$(200,\"A\")+STRING$(200,\"B\")", err::STRING_TOO_LONG},
      {"RND(1", err::MISSING_BRACKET}, {"NOT 1E10", err::TOO_BIG}, {"CHR$(3E9)", err::TOO_BIG},
      {"TO", err::SYNTAX}, {"TOX", err::SYNTAX},
      {"EVAL(STRING$(252,\"A\"))", err::NO_ROOM},  // "LINE space"
      {"EVAL(\"1+\")", err::SYNTAX},
  };
  // An expression that raises nothing yields -1, so a missing error fails the comparison too.
  for (auto [expr, want] : cases) EXPECT_EQ(eval_error(expr), want) << expr;
  // These entry points are called directly because eval() goes through eval_expr, which accepts
  // both kinds of value. Each one must refuse an argument that lacks the kind or the "#" it
  // requires.
  EXPECT_EQ(error_of([] { uint16_t p = place("\"A\"", false); eval_number(p); }),
            err::TYPE_MISMATCH);
  EXPECT_EQ(error_of([] { uint16_t p = place("1", false); eval_string(p); }),
            err::TYPE_MISMATCH);
  EXPECT_EQ(error_of([] { uint16_t p = place("3", false); eval_channel(p); }), err::MISSING_HASH);
}

TEST_F(Eval, UndefinedNameGivesPPercentWhenNotReporting) {
  // Integer variables lie four bytes apart, counted from "@" (64), so P% is at 4 * 16 = 64. The
  // undefined name then yields &1234, and adding 1 gives &1235. The empty rest shows that the
  // whole name was consumed, "$" included.
  st32(4 * ('P' - 64), 0x1234);
  DATA[ws::OPTION_BYTE] &= uint8_t(~OPT_REPORT_UNDEFINED);
  std::string rest;
  Value v = eval("label$+1", &rest);
  EXPECT_TRUE(v.num == int_num(0x1235));
  EXPECT_EQ(rest, "");
}

TEST_F(Eval, EvalKeepsTheLineBufferAndTheStack) {
  // A distinct value in each byte reveals any part of the buffer that a nested EVAL overwrites and
  // fails to restore.
  for (unsigned i = 0; i < 255; ++i) DATA[ws::LINE_BUFFER + i] = uint8_t(i);
  uint32_t sp = g_interp.stack.sp;
  EXPECT_EQ(ival("EVAL(\"EVAL(\"\"1\"\")+1\")*2"), 4);
  EXPECT_EQ(g_interp.stack.sp, sp);
  for (unsigned i = 0; i < 255; ++i) ASSERT_EQ(DATA[ws::LINE_BUFFER + i], uint8_t(i));
}

// With the stack placed just above the heap, deep nesting and long pending
// strings end in "No room" and never write below the stack's limit.
TEST_F(Eval, DeepNestingEndsInNoRoom) {
  // Each level adds four characters, so 60 levels make 241, within the scratch line's 251 bytes;
  // more than 62 would overrun it. The first evaluation, with ample stack, proves the text valid,
  // so the later error can come only from the lowered limit.
  std::string open, close;
  for (int i = 0; i < 60; ++i) open += "1+(", close += ")";
  EXPECT_EQ(ival(open + "1" + close), 61);
  stack_set_himem(para_addr(heap_top()) + 800);
  EXPECT_EQ(eval_error(open + "1" + close), err::NO_ROOM);
  stack_set_himem(para_addr(heap_top()) + 1100);
  // The quotes double at each level of nesting. The innermost EVAL is given a number, so the room
  // has to run out before the kind of that argument matters.
  EXPECT_EQ(eval_error("EVAL(\"EVAL(\"\"EVAL(\"\"\"\"EVAL(1)\"\"\"\")\"\")\")"), err::NO_ROOM);
  stack_empty();
  run("A$=STRING$(200,\"X\")");
  // The heap top is read again because storing A$ can move it. Eight pending copies of 200
  // characters need 1600 bytes, more than the 1500 available. The error must therefore come on the
  // way in: the first join would make 400 characters and raise STRING_TOO_LONG instead.
  stack_set_himem(para_addr(heap_top()) + 1500);
  std::string s;
  for (int i = 0; i < 8; ++i) s += "A$+(";
  s += "A$";
  for (int i = 0; i < 8; ++i) s += ")";
  EXPECT_EQ(eval_error(s), err::NO_ROOM);
}

}  // namespace
}  // namespace kry::test
