// PROC and FN calls: the call frame, the parameters (every formal keeps its
// outer value in a LOCAL frame; all arguments are evaluated before any is
// assigned), the return position; ENDPROC and "=". A call seen before at the
// same place is remembered and runs without reading the names again.
#include "basic/program/char_class.h"
#include "basic/program/tokens.h"
#include "basic/remember/statements.h"
#include "basic/runtime/main_loop.h"
#include "basic/statements/control_stack.h"
#include "basic/statements/definitions.h"
#include "basic/statements/internal.h"
#include "basic/statements/statements.h"
#include "basic/values/evaluator.h"
#include "basic/variables/variables.h"

namespace kry {
namespace {

// A formal parameter: a variable, created when it does not exist.
VarRef formal_parameter(uint16_t& f) {
  f = skip_spaces(f);
  return get_or_create_var(f, err::ARGUMENTS);
}

// Argument values wait on the stack until all are evaluated: a tag byte
// (0 number, 1 string), then E and W, or the length and the bytes.
constexpr uint32_t NUMBER_ARGUMENT_SIZE = 6;

void push_number_argument(Num n) {
  const Block a = block_at(stack_push(NUMBER_ARGUMENT_SIZE));
  a.set8(0, 0);
  a.set8(1, uint8_t(n.e));
  a.set32(2, n.w);
  check_room();
}

void push_argument(const Value& v) {
  if (!v.is_string()) {
    push_number_argument(v.num);
    return;
  }
  const Block a = block_at(stack_push(2u + v.str.len));
  move_in_memory(a.address(2), DATA_BASE + v.str.addr, v.str.len);
  a.set8(0, 1);
  a.set8(1, uint8_t(v.str.len));
  check_room();
}

// Assigns the argument on top to r and drops it.
void pop_argument(VarRef r) {
  const Block a = stack_block();
  if (a.get8(0) == 1) {
    const uint8_t len = a.get8(1);
    store_string(r, StringRef{stack_addr() + 2, len});
    stack_drop(2u + len);
  } else {
    store_number(r, Num{a.get32(2), a.get8(1)});
    stack_drop(NUMBER_ARGUMENT_SIZE);
  }
}

// The arguments' values, evaluated in order and waiting on the stack, are
// assigned from the last to the first formal, whose LOCAL frames lie below
// locals_top.
void assign_arguments(unsigned count, uint32_t locals_top) {
  uint32_t local_sp = locals_top;
  while (count--) {
    const Block lf = block_at(stack_position_phys(local_sp));
    const VarRef r = local_frame_var(lf);
    local_sp += local_frame_size(lf);
    pop_argument(r);
  }
}

inline void set_return_position(uint32_t frame_sp, uint16_t p) {
  block_at(stack_position_phys(frame_sp)).set16(frame::at::POSITION, p);
}

// After an argument of a remembered call: the text goes on with "," to the
// next remembered argument, or ")" to where the call ends.
bool argument_end_agrees(const RememberedCall* c, unsigned i, uint16_t end) {
  const uint16_t q = skip_spaces(end);
  if (i + 1 < c->count) return DATA[q] == ',' && c->arguments[i + 1] == uint16_t(q + 1);
  return DATA[q] == ')' && c->after == uint16_t(q + 1);
}
inline void check_argument_end(uint16_t key, const RememberedCall& c, unsigned i, uint16_t end) {
  remember::verify(remember::Kind::Call, key, "where its arguments end", argument_end_agrees, &c,
                   i, end);
}

// Before a remembered call runs: the definition's body and formals as the
// text gives them now.
bool definition_agrees(uint16_t key, const RememberedCall* call, uint16_t head) {
  const RememberedCall& c = *call;
  uint16_t q = key;
  const uint16_t body = find_body(head, q);
  if (c.count == 0) return c.body_start == body && c.after == q;
  uint16_t f = uint16_t(skip_spaces(body) + 1);
  for (unsigned i = 0; i < c.count; ++i) {
    f = skip_spaces(f);
    if (f != c.formal_text[i]) return false;
    uint16_t n = f;
    const VarLookup l = get_var_ref(n);
    if (l.result != Lookup::Found || var_phys(l.ref) != var_phys(c.formals[i]) ||
        l.ref.type != c.formals[i].type)
      return false;
    f = skip_spaces(n);
    if (DATA[f] != (i + 1 < c.count ? ',' : ')')) return false;
    ++f;
  }
  return c.body_start == f && c.arguments[0] == uint16_t(skip_spaces(q) + 1);
}
inline void check_definition(uint16_t key, const RememberedCall& c, uint16_t head) {
  remember::verify(remember::Kind::Call, key, "the definition it enters", definition_agrees, key,
                   &c, head);
}

// The common remembered call: one numeric formal with a remembered argument.
// The frame, the formal's frame, the argument evaluated and waiting on the
// stack, then assigned. Nothing before the argument can forget, so the
// entry's locations and expression hold.
inline uint16_t enter_single(uint16_t key, const RememberedCall& c, uint16_t& p,
                             uint32_t& frame_sp) {
  push_position_frame(c.frame_kind, 0);
  frame_sp = g_interp.stack.sp;
  const VarRef r = c.formals[0];
  push_local_number(r);
  uint16_t q = c.arguments[0];
  const Num n = run_remembered(c.argument[0], q);
  check_argument_end(key, c, 0, q);
  push_number_argument(n);
  store_number(r, n);
  stack_drop(NUMBER_ARGUMENT_SIZE);
  p = c.after;
  set_return_position(frame_sp, p);
  return c.body_start;
}

[[gnu::noinline]] uint16_t enter_remembered(uint16_t key, const RememberedCall& c, uint32_t stamp,
                                            uint16_t& p, uint32_t& frame_sp) {
  push_position_frame(c.frame_kind, 0);
  frame_sp = g_interp.stack.sp;
  for (unsigned i = 0; i < c.count; ++i) {
    if (c.numeric)
      push_local_number(c.formals[i]);
    else
      push_local(c.formals[i]);
  }
  const uint32_t locals_top = g_interp.stack.sp;
  for (unsigned i = 0; i < c.count; ++i) {
    // An argument that forgot what was remembered (an FN that cleared or
    // created variables) makes the later formals be looked up again, as a
    // full call would look them up.
    const bool holding = remember::holds(stamp);
    VarRef r = c.formals[i];
    if (!holding) {
      uint16_t f = c.formal_text[i];
      r = formal_parameter(f);
    }
    uint16_t q = c.arguments[i];
    if (!is_string_type(r.type)) {
      const RememberedExpression* x =
          holding && i < c.remembered_arguments ? &c.argument[i] : remembered_expression_at(q);
      if (x) {
        push_number_argument(run_remembered(*x, q));
        if (holding) check_argument_end(key, c, i, q);
        continue;
      }
    }
    const Value v = eval_expr(q);
    if (v.is_string() != is_string_type(r.type)) raise_error(err::TYPE_MISMATCH);
    if (holding) check_argument_end(key, c, i, q);
    push_argument(v);
  }
  if (c.numeric) {
    // The arguments on top, the last one first, go to the formals whose
    // frames were pushed above them.
    for (unsigned i = c.count; i-- > 0;) pop_argument(c.formals[i]);
  } else {
    assign_arguments(c.count, locals_top);
  }
  p = c.after;
  set_return_position(frame_sp, p);
  return c.body_start;
}

// Every formal of the parameter list after "(" at f keeps its outer value in
// a LOCAL frame; returns their count.
unsigned push_formals(uint16_t f, RememberedCall& made) {
  unsigned count = 0;
  for (;;) {
    const VarRef r = formal_parameter(f);
    if (count < MAX_REMEMBERED_PARAMETERS) made.formals[count] = r;
    ++count;
    push_local(r);
    f = skip_spaces(f);
    if (DATA[f] == ',') {
      ++f;
      continue;
    }
    if (DATA[f] != ')') raise_error(err::MISSING_BRACKET);
    return count;
  }
}

// The arguments after "(" at q, evaluated in order and left waiting on the
// stack, each of the type of its formal (the list after "(" at f). Both
// positions move past their ")"; returns the count.
unsigned push_arguments(uint16_t& f, uint16_t& q, RememberedCall& made) {
  unsigned count = 0;
  for (;;) {
    f = skip_spaces(f);
    if (count < MAX_REMEMBERED_PARAMETERS) {
      made.formal_text[count] = f;
      made.arguments[count] = q;
    }
    const VarRef r = formal_parameter(f);
    const Value v = eval_expr(q);
    if (v.is_string() != is_string_type(r.type)) raise_error(err::TYPE_MISMATCH);
    push_argument(v);
    ++count;
    f = skip_spaces(f);
    q = skip_spaces(q);
    if (DATA[f] == ',') {
      if (DATA[q] != ',') raise_error(err::ARGUMENTS);
      ++f;
      ++q;
      continue;
    }
    if (DATA[q] != ')') raise_error(err::ARGUMENTS);
    ++f;
    ++q;
    return count;
  }
}

// Keeps the call just made, with its numeric arguments' remembered
// expressions, when nothing on the way forgot.
void remember_call(const remember::Making& m, RememberedCall& made) {
  made.numeric = true;
  for (unsigned i = 0; i < made.count; ++i)
    if (!plain_number_location(made.formals[i])) made.numeric = false;
  // (Looking up an argument's expression may itself forget; keep() then
  // refuses the entry.)
  while (made.numeric && made.remembered_arguments < made.count &&
         made.remembered_arguments < MAX_REMEMBERED_ARGUMENTS) {
    const RememberedExpression* x = remembered_expression_at(made.arguments[made.remembered_arguments]);
    if (!x) break;
    made.argument[made.remembered_arguments++] = *x;
  }
  g_remembered_calls.keep(m, made);
}

// A call not remembered: the names read from the text, and the call
// remembered when it can be. The frame, the parameters and the return
// position; p is just after the PROC or FN token and moves to the return
// position. Returns the position where the body starts; frame_sp is the call
// frame's stack position.
[[gnu::noinline]] uint16_t enter_from_text(uint16_t& p, uint16_t kind, uint16_t head, bool from_on,
                                           uint32_t& frame_sp) {
  // (A call from ON returns to the end of the ON statement: not remembered.)
  const remember::Making m = from_on ? remember::Making{0, p} : remember::begin(p);
  RememberedCall made{};
  if (!is_name_char(DATA[p])) raise_error(err::BAD_CALL);
  uint16_t body = find_body(head, p);
  push_position_frame(kind, 0);
  frame_sp = g_interp.stack.sp;
  uint16_t q = skip_spaces(p);
  unsigned count = 0;
  if (DATA[q] == '(') {
    const uint16_t b = skip_spaces(body);
    if (DATA[b] != '(') raise_error(err::SYNTAX);
    push_formals(uint16_t(b + 1), made);
    const uint32_t locals_top = g_interp.stack.sp;
    // All arguments are evaluated before any formal is assigned.
    uint16_t f = uint16_t(b + 1);
    ++q;
    count = push_arguments(f, q, made);
    assign_arguments(count, locals_top);
    body = f;
    p = q;
  }
  if (from_on)
    for (uint8_t c; (c = DATA[p]) != ':' && c != CR && c != tok::ELSE;) ++p;
  set_return_position(frame_sp, p);
  // Remembered only when nothing on the way forgot (a record created for a
  // formal, a definition found by a scan): keep() refuses it then.
  if (m.still_current() && count <= MAX_REMEMBERED_PARAMETERS) {
    made.frame_kind = kind;
    made.after = p;
    made.body_start = body;
    made.count = uint8_t(count);
    remember_call(m, made);
  }
  return body;
}

uint16_t enter_call(uint16_t& p, uint16_t kind, uint16_t head, bool from_on, uint32_t& frame_sp) {
  check_room();
  if (!from_on) {
    const RememberedCall* c = g_remembered_calls.find(p);
    if (c && c->frame_kind == kind) {
      const uint16_t key = p;
      check_definition(key, *c, head);
      if (c->count == 1 && c->remembered_arguments == 1) return enter_single(key, *c, p, frame_sp);
      return enter_remembered(key, *c, g_remembered_calls.stamp(), p, frame_sp);
    }
  }
  return enter_from_text(p, kind, head, from_on, frame_sp);
}

}  // namespace

uint16_t call_proc(uint16_t p, bool from_on) {
  uint32_t frame_sp;
  return enter_call(p, frame::PROC, ws::PROC_LIST_HEAD, from_on, frame_sp);
}

uint16_t stmt_proc(uint16_t p) {
  // The handler starts after spaces: one before the name is a bad call.
  if (DATA[p - 1] == ' ') raise_error(err::BAD_CALL);
  return call_proc(p, false);
}

Value call_fn(uint16_t& p) {
  uint32_t frame_sp;
  const uint16_t body = enter_call(p, frame::FN, ws::FN_LIST_HEAD, false, frame_sp);
  // The body runs in a nested statement loop until "=" drops this frame.
  statement_loop(body, frame_sp);
  p = g_interp.fn_return.position;
  st16(ws::STMT_PTR, p);
  return g_interp.fn_return.result;
}

bool stmt_fn_return(uint16_t p) {
  Value v = eval_expr(p);
  if (v.is_string()) {
    string_to_accumulator(v.str);
    v.str.addr = ws::STRING_ACCUMULATOR;
  }
  g_interp.fn_return.position = unwind_to(frame::FN, err::NO_FN);
  g_interp.fn_return.result = v;
  return true;
}

uint16_t stmt_endproc(uint16_t) { return unwind_to(frame::PROC, err::NO_PROC); }

}  // namespace kry
