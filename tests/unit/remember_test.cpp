// What makes the interpreter forget what it remembered, by reason, and that
// nothing is remembered outside the program text or while a plain path runs.
#include <string>

#include "basic/remember/expressions.h"
#include "expr_fixture.h"

namespace kry::test {
namespace {

using remember::Reason;
using Remember = ExprTest;

TEST_F(Remember, EachTriggerForgetsForItsReason) {
  run("A=1:B%=2");
  struct Case {
    const char* statements;
    Reason reason;
  } cases[] = {
      {"C=3", Reason::RecordCreated},            // a new variable
      {"?(PAGE+6)=?(PAGE+6)", Reason::WatchedWrite},  // a byte of the program text
      {"!(PAGE+4)=!(PAGE+4)", Reason::WatchedWrite},
      {"$(PAGE+5)=\"\"", Reason::WatchedWrite},
  };
  for (const Case& c : cases) {
    const uint32_t before = remember::times_forgotten(c.reason);
    run(c.statements);
    EXPECT_GT(remember::times_forgotten(c.reason), before) << c.statements;
  }
  // Stores to ordinary variables and to memory outside the text and the
  // records forget nothing (placing the text in the scratch line forgets
  // for its own reason, ProgramChanged).
  auto others = [] {
    uint32_t n = 0;
    for (unsigned r = 0; r < unsigned(Reason::Count); ++r)
      if (Reason(r) != Reason::ProgramChanged) n += remember::times_forgotten(Reason(r));
    return n;
  };
  const uint32_t before = others();
  run("A=A+1:B%=B%+1:?(TOP+400)=5:!(TOP+404)=7");
  EXPECT_EQ(others(), before);
  const uint32_t cleared = remember::times_forgotten(Reason::VariablesCleared);
  clear_variables();
  EXPECT_GT(remember::times_forgotten(Reason::VariablesCleared), cleared);
}

TEST_F(Remember, OnlyTheProgramTextIsRemembered) {
  const uint16_t at = place("1+2", false);
  EXPECT_NE(remembered_expression_at(at), nullptr);
  // The same expression in the EVAL buffer, below PAGE, is not remembered.
  poke_block(DATA_BASE + ws::LINE_BUFFER, "1+2\r", 4);
  EXPECT_EQ(remembered_expression_at(ws::LINE_BUFFER), nullptr);
  // Nor while a plain path runs.
  remember::forget_all(Reason::ProgramChanged);
  EXPECT_EQ(remember::plainly([&] { return remembered_expression_at(at); }), nullptr);
  EXPECT_NE(remembered_expression_at(at), nullptr);
}

}  // namespace
}  // namespace kry::test
