// EVAL: the string is tokenised into the EVAL buffer, whose previous
// contents wait on the stack, so that EVAL nests and the INPUT line survives.
// The buffer is written as an outside write: a program placed over it (PAGE
// moved below it) is written over, and the write watch sees it.
#include "basic/program/tokeniser.h"
#include "basic/runtime/basic_stack.h"
#include "basic/runtime/workspace.h"
#include "basic/values/evaluator.h"
#include "basic/values/function_routines.h"

namespace kry {

namespace {
constexpr unsigned EVAL_SAVE = 255;
}

Value fn_eval(uint16_t& p) {
  string_to_accumulator(eval_string_factor(p));
  check_room();
  const uint32_t saved = stack_push(EVAL_SAVE);
  move_in_memory(saved, DATA_BASE + ws::LINE_BUFFER, EVAL_SAVE);
  check_room();
  const uint8_t* src = DATA + ws::STRING_ACCUMULATOR;
  uint8_t text[256];
  const size_t n = tokenise(src, text, false);
  text[n] = CR;
  poke_block(DATA_BASE + ws::LINE_BUFFER, text, n + 1);
  uint16_t q = ws::LINE_BUFFER;
  const Value v = eval_expr(q);
  poke_move(DATA_BASE + ws::LINE_BUFFER, stack_phys(), EVAL_SAVE);
  stack_drop(EVAL_SAVE);
  return v;
}

}  // namespace kry
