// FOR ... NEXT and REPEAT ... UNTIL.
#include "basic/numbers/real_arith.h"
#include "basic/program/tokens.h"
#include "basic/runtime/main_loop.h"
#include "basic/statements/control_stack.h"
#include "basic/statements/statements.h"
#include "basic/values/evaluator.h"
#include "basic/variables/variables.h"

namespace kry {
namespace {

// A FOR frame's STEP or LIMIT: a low half, a high half and an exponent.
inline Num frame_num(Block f, unsigned lo, unsigned e) { return Num{f.get32(lo), f.get8(e)}; }

// Adds STEP to the loop variable (a frame's location) and stores the sum;
// returns the value as stored. Integer and real variables are read and
// written in place.
inline Num step_variable(VarRef r, Num step) {
  if ((r.type == VT_INT || r.type == VT_REAL) && r.off <= 0xFFFBu) {
    const Num cur = load_number_at(var_phys(r), r.type);
    Num s;
    int32_t sum;
    if ((cur.e | step.e) == 0 && !__builtin_add_overflow(int32_t(cur.w), int32_t(step.w), &sum)) {
      s = int_num(sum);
    } else {
      s = num_add(cur, step);
      if (r.type == VT_INT) s = int_num(real_to_int(s));
    }
    store_number(r, s);
    return s;
  }
  store_number(r, num_add(load_value(r).num, step));
  return load_value(r).num;
}

}  // namespace

uint16_t stmt_for(uint16_t p) {
  VarLookup l = get_var_ref(p);
  VarRef r;
  if (l.result == Lookup::NotAName) raise_error(err::FOR_VARIABLE);
  if (l.result == Lookup::NotFound) {
    r = create_var(p, l.link);
    if (DATA[p] == '(') raise_error(err::ARRAY);
  } else {
    r = l.ref;
  }
  if (is_string_type(r.type)) raise_error(err::FOR_VARIABLE);
  p = expect_equals(p);
  store_number(r, eval_number(p));
  p = skip_spaces(p);
  if (DATA[p] != tok::TO) raise_error(err::NO_TO);
  ++p;
  Num limit = eval_number(p);
  Num step = int_num(1);
  p = skip_spaces(p);
  if (DATA[p] == tok::STEP) {
    ++p;
    step = eval_number(p);
  }
  const Block f = block_at(stack_push(frame::FOR_SIZE));
  using namespace frame::at;
  // STEP and LIMIT are each a low half then a high half: one little-endian word.
  static_assert(STEP_HI == STEP_LO + 2 && LIMIT_HI == LIMIT_LO + 2);
  f.set16(KIND, frame::FOR);
  f.set16(VAR_OFF, r.off);
  f.set16(VAR_SEG, r.seg);
  f.set16(BODY, p);
  f.set32(STEP_LO, step.w);
  f.set8(STEP_E, uint8_t(step.e));
  f.set8(STEP_TYPE, r.type);
  f.set32(LIMIT_LO, limit.w);
  f.set8(LIMIT_E, uint8_t(limit.e));
  f.set8(LIMIT_TYPE, r.type);
  note_variable_frame_pushed(frame::FOR_SIZE);
  check_room();
  return p;
}

namespace {

// Every form of NEXT: names, ON ERROR LOCAL frames, reals, other locations.
[[gnu::noinline]] uint16_t next_general(uint16_t p) {
  using namespace frame::at;
  for (;;) {
    uint16_t k = top_kind();
    if (k == frame::ON_ERROR_LOCAL) k = drop_on_error_locals();
    if (k != frame::FOR) raise_error(err::NO_FOR);
    Block f = stack_block();
    if (!end_of_statement(p) && DATA[p] != ',') {
      VarLookup l = get_var_ref(p);
      if (l.result == Lookup::NotAName) raise_error(err::SYNTAX);
      // A variable that does not exist matches no frame.
      uint32_t want = l.result == Lookup::Found ? uint32_t(l.ref.seg) * 16 + l.ref.off : UINT32_MAX;
      while (uint32_t(f.get16(VAR_SEG)) * 16 + f.get16(VAR_OFF) != want) {
        stack_drop(frame::FOR_SIZE);
        if (drop_on_error_locals() != frame::FOR) raise_error(err::CANT_MATCH_FOR);
        f = stack_block();
      }
    }
    const VarRef r = frame_var(f, f.get8(STEP_TYPE));
    check_frame_variable(stack_addr(), r.off, r.seg);
    const Num step = frame_num(f, STEP_LO, STEP_E);
    const Num limit = frame_num(f, LIMIT_LO, LIMIT_E);
    const uint16_t body = f.get16(BODY);
    const Num v = step_variable(r, step);
    const int c = (v.e | limit.e) == 0
                      ? (int32_t(v.w) > int32_t(limit.w)) - (int32_t(v.w) < int32_t(limit.w))
                      : num_compare(v, limit);
    const bool finished = (step.w & MANTISSA_TOP) ? c < 0 : c > 0;
    if (!finished) return body;
    stack_drop(frame::FOR_SIZE);
    p = skip_spaces(p);
    if (DATA[p] != ',') return p;
    ++p;
  }
}

}  // namespace

namespace {

// One pass of the loop on top when it counts in integers: the variable an
// integer (or a real one holding an integer), STEP and LIMIT integers.
// Returns the body (not finished) or after (finished, frame dropped), or 0
// when the pass needs the general way (no text position is 0).
inline uint16_t integer_pass(uint16_t after) {
  using namespace frame::at;
  const Block f = stack_block();
  const uint16_t off = f.get16(VAR_OFF);
  // (Not wrapped at 1 MiB: a place past the end fails inside_memory and
  // goes the general way, which wraps it.)
  const uint32_t a = uint32_t(f.get16(VAR_SEG)) * 16 + off;
  if (f.get16(KIND) != frame::FOR || (f.get8(STEP_E) | f.get8(LIMIT_E)) != 0 || off > 0xFFFBu ||
      !inside_memory(a, 5) || stack_addr() >= g_interp.stale.mark)
    return 0;
  const Block v = block_at(a);
  const uint8_t type = f.get8(STEP_TYPE);
  if (!(type == VT_INT || (type == VT_REAL && v.get8(4) == 0))) return 0;
  const int32_t cur = int32_t(v.get32(0)), step = int32_t(f.get32(STEP_LO)),
                limit = int32_t(f.get32(LIMIT_LO));
  int32_t sum;
  if (__builtin_add_overflow(cur, step, &sum)) return 0;
  // The frame's location may lie anywhere (through indirection, over the
  // program text): the write watch sees the store.
  note_outside_write(a, 4);
  v.set32(0, uint32_t(sum));
  if (step >= 0 ? sum <= limit : sum >= limit) return f.get16(BODY);
  stack_drop(frame::FOR_SIZE);
  return after;
}

inline bool ends_statement(uint8_t c) { return c == ':' || c == CR || c == tok::ELSE; }

}  // namespace

// The common pass kept short: a NEXT closing the loop on top, without a name
// or with the name of the top loop's variable (found without evaluating
// anything) and nothing after it.
uint16_t stmt_next(uint16_t p) {
  uint16_t next;
  if (ends_statement(DATA[p])) {
    if (!stack_is_empty() && (next = integer_pass(p)) != 0) return next;
    return next_general(p);
  }
  if (stack_is_empty()) return next_general(p);
  uint16_t q = p;
  VarRef r;
  if (plain_variable_at(q, r)) {
    const Block f = stack_block();
    using namespace frame::at;
    const uint16_t e = skip_spaces(q);
    if (ends_statement(DATA[e]) && f.get16(VAR_OFF) == r.off && f.get16(VAR_SEG) == r.seg &&
        (next = integer_pass(e)) != 0)
      return next;
  }
  return next_general(p);
}

uint16_t stmt_repeat(uint16_t p) {
  // The loop position is just after the REPEAT token.
  uint16_t loop = p;
  while (DATA[loop - 1] == ' ') --loop;
  push_position_frame(frame::REPEAT, loop);
  return p;
}

uint16_t stmt_until(uint16_t p) {
  if (drop_on_error_locals() != frame::REPEAT) raise_error(err::NO_REPEAT);
  if (eval_integer(p) != 0) {
    stack_drop(frame::POSITION_SIZE);
    return p;
  }
  return stack_block().get16(frame::at::POSITION);
}

}  // namespace kry
