// FOR ... NEXT and REPEAT ... UNTIL.
#include <cstring>

#include "core/main_loop.h"
#include "core/tokens.h"
#include "statements/control_stack.h"
#include "statements/statements.h"
#include "values/evaluator.h"
#include "values/real_arith.h"
#include "values/compiled_expressions.h"
#include "values/variables.h"

namespace kry {
namespace {

inline Num frame_num(const uint8_t* f, unsigned lo, unsigned hi, unsigned e) {
  return Num{uint32_t(rd16(f + hi)) << 16 | rd16(f + lo), f[e]};
}

// Adds STEP to the loop variable and stores the sum; returns the value as
// stored. Integer and real variables are read and written in place.
inline Num step_variable(VarRef r, Num step) {
  uint32_t a = uint32_t(r.seg) * 16 + r.off;
  if (a + 5 <= MEM_SIZE) {
    uint8_t* loc = MEM + a;
    if (r.type == vt::INT) {
      int32_t cur;
      std::memcpy(&cur, loc, 4);
      int32_t sum;
      if (step.e == 0 && !__builtin_add_overflow(cur, int32_t(step.w), &sum)) {
        std::memcpy(loc, &sum, 4);
        return int_num(sum);
      }
      Num s = num_add(int_num(cur), step);
      int32_t i = real_to_int(s);
      std::memcpy(loc, &i, 4);
      return int_num(i);
    }
    if (r.type == vt::REAL) {
      Num cur;
      std::memcpy(&cur.w, loc, 4);
      cur.e = loc[4];
      Num s;
      int32_t sum;
      if ((cur.e | step.e) == 0 && !__builtin_add_overflow(int32_t(cur.w), int32_t(step.w), &sum))
        s = int_num(sum);
      else
        s = num_add(cur, step);
      std::memcpy(loc, &s.w, 4);
      loc[4] = s.e;
      return s;
    }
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
  if (r.type & 0x80) raise_error(err::FOR_VARIABLE);
  note_indirect_frame(r);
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
  uint8_t* f = stack_push(frame::FOR_SIZE);
  using namespace frame::at;
  wr16(f + KIND, frame::FOR);
  wr16(f + VAR_OFF, r.off);
  wr16(f + VAR_SEG, r.seg);
  wr16(f + BODY, p);
  wr16(f + STEP_LO, uint16_t(step.w));
  wr16(f + STEP_HI, uint16_t(step.w >> 16));
  f[STEP_E] = step.e;
  f[STEP_TYPE] = r.type;
  wr16(f + LIMIT_LO, uint16_t(limit.w));
  wr16(f + LIMIT_HI, uint16_t(limit.w >> 16));
  f[LIMIT_E] = limit.e;
  f[LIMIT_TYPE] = r.type;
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
    const uint8_t* f = stack_ptr();
    if (!end_of_statement(p) && DATA[p] != ',') {
      VarLookup l = get_var_ref(p);
      if (l.result == Lookup::NotAName) raise_error(err::SYNTAX);
      // A variable that does not exist matches no frame.
      uint32_t want = l.result == Lookup::Found ? uint32_t(l.ref.seg) * 16 + l.ref.off : UINT32_MAX;
      while (uint32_t(rd16(f + VAR_SEG)) * 16 + rd16(f + VAR_OFF) != want) {
        stack_drop(frame::FOR_SIZE);
        if (drop_on_error_locals() != frame::FOR) raise_error(err::CANT_MATCH_FOR);
        f = stack_ptr();
      }
    }
    VarRef r{rd16(f + VAR_OFF), rd16(f + VAR_SEG), f[STEP_TYPE]};
    check_frame_variable(stack_addr(), r.off, r.seg);
    Num step = frame_num(f, STEP_LO, STEP_HI, STEP_E);
    Num limit = frame_num(f, LIMIT_LO, LIMIT_HI, LIMIT_E);
    uint16_t body = rd16(f + BODY);
    Num v = step_variable(r, step);
    int c = (v.e | limit.e) == 0 ? (int32_t(v.w) > int32_t(limit.w)) - (int32_t(v.w) < int32_t(limit.w))
                                 : num_compare(v, limit);
    bool finished = (step.w & 0x80000000u) ? c < 0 : c > 0;
    if (!finished) return body;
    stack_drop(frame::FOR_SIZE);
    p = skip_spaces(p);
    if (DATA[p] != ',') return p;
    ++p;
  }
}

}  // namespace

// The common pass kept short: a NEXT without a name closing the loop on top,
// an integer count in an integer variable (or a real one holding an
// integer), integer STEP and LIMIT.
namespace {

// One pass of the loop on top when it counts in integers: the variable an
// integer (or a real one holding an integer), STEP and LIMIT integers.
// Returns the body (not finished) or after (finished, frame dropped), or 0
// when the pass needs the general way (no text position is 0).
inline uint16_t integer_pass(uint16_t after) {
  using namespace frame::at;
  uint8_t* f = stack_ptr();
  const uint32_t a = uint32_t(rd16(f + VAR_SEG)) * 16 + rd16(f + VAR_OFF);
  const uint8_t type = f[STEP_TYPE];
  if (rd16(f) != frame::FOR || (f[STEP_E] | f[LIMIT_E]) != 0 || a + 5 > MEM_SIZE ||
      !(type == vt::INT || (type == vt::REAL && MEM[a + 4] == 0)) || stack_addr() >= g_stale.mark)
    return 0;
  int32_t cur, sum;
  std::memcpy(&cur, MEM + a, 4);
  // STEP and LIMIT are each a low half then a high half: one little-endian
  // word.
  static_assert(STEP_HI == STEP_LO + 2 && LIMIT_HI == LIMIT_LO + 2);
  int32_t step, limit;
  std::memcpy(&step, f + STEP_LO, 4);
  std::memcpy(&limit, f + LIMIT_LO, 4);
  if (__builtin_add_overflow(cur, step, &sum)) return 0;
  std::memcpy(MEM + a, &sum, 4);
  // A variable placed over the program text (LOMEM= below TOP) changes the
  // text that lookups remember.
  if (a + 4 > DATA_BASE + ld16(ws::PAGE) && a < DATA_BASE + ld16(ws::TOP)) invalidate_lookups();
  if (step >= 0 ? sum <= limit : sum >= limit) return rd16(f + BODY);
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
    const uint8_t* f = stack_ptr();
    using namespace frame::at;
    const uint16_t e = skip_spaces(q);
    if (ends_statement(DATA[e]) && rd16(f + VAR_OFF) == r.off && rd16(f + VAR_SEG) == r.seg &&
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

namespace {

// An UNTIL seen before in this lookup epoch: its condition's decoded form.
struct DecodedUntil {
  uint32_t epoch;
  uint16_t key;  // text position of the condition
  CompiledExpression condition;
};
constexpr unsigned DECODED_UNTIL_COUNT = 256;
DecodedUntil g_untils[DECODED_UNTIL_COUNT];

}  // namespace

uint16_t stmt_until(uint16_t p) {
  if (drop_on_error_locals() != frame::REPEAT) raise_error(err::NO_REPEAT);
  int32_t c;
  DecodedUntil& d = g_untils[p % DECODED_UNTIL_COUNT];
  if (d.key == p && d.epoch == g_lookup_epoch) {
    c = real_to_int(run_compiled(d.condition, p));
  } else {
    const uint32_t epoch = g_lookup_epoch;
    if (const CompiledExpression* x = compiled_expression_at(p)) d = DecodedUntil{epoch, p, *x};
    c = eval_integer(p);
  }
  if (c != 0) {
    stack_drop(frame::POSITION_SIZE);
    return p;
  }
  return rd16(stack_ptr() + frame::at::POSITION);
}

}  // namespace kry
