// PROC and FN calls, the DEF scan, parameters, LOCAL, ENDPROC and "=".
#include <cstring>

#include "core/main_loop.h"
#include "core/program.h"
#include "core/statement_table.h"
#include "core/tokeniser.h"
#include "core/tokens.h"
#include "statements/control_stack.h"
#include "statements/internal.h"
#include "statements/statements.h"
#include "values/compiled_expressions.h"
#include "values/evaluator.h"
#include "values/variables.h"

namespace kry {
namespace {

inline uint32_t ref_phys(VarRef r) { return (uint32_t(r.seg) * 16 + r.off) & MEM_MASK; }

constexpr unsigned MAX_REMEMBERED_PARAMETERS = 6;
constexpr unsigned MAX_DECODED_ARGUMENTS = 3;

// The body position of a definition is the text just after its name; for a
// name with parameters, the "(" that the stored name ends with.
inline uint16_t after_name(uint16_t p) { return DATA[p - 1] == '(' ? uint16_t(p - 1) : p; }

// Registers every DEF FN and DEF PROC of the program; a name defined twice
// keeps the later body.
void scan_definitions() {
  TokenSearch t = find_line_with_token(page(), tok::DEF);
  while (t.found) {
    uint16_t q = skip_spaces(uint16_t(t.pos + 1));
    uint8_t k = DATA[q];
    if ((k == tok::FN || k == tok::PROC) && is_name_char(DATA[q + 1])) {
      uint16_t head = k == tok::FN ? ws::FN_LIST_HEAD : ws::PROC_LIST_HEAD;
      uint16_t n = uint16_t(q + 1);
      VarLookup l = find_definition(head, n);
      VarRef r;
      if (l.result == Lookup::Found) {
        r = l.ref;
      } else {
        // The record's name is everything after the token.
        n = q;
        r = create_var(n, l.link);
      }
      poke16(ref_phys(r), after_name(n));
    }
    uint16_t line_start = uint16_t(t.pos - 3);
    t = find_line_with_token(uint16_t(line_start + DATA[line_start]), tok::DEF);
  }
}

// The body of the definition named at p; p moves past the name. The
// record's value (the word holding the body position) is at *record.
uint16_t find_body(uint16_t head, uint16_t& p, uint32_t* record = nullptr) {
  uint16_t q = p;
  VarLookup l = find_definition(head, q);
  if (l.result != Lookup::Found) {
    scan_definitions();
    q = p;
    l = find_definition(head, q);
    if (l.result != Lookup::Found) raise_error(err::NO_SUCH_FN_PROC);
  }
  p = after_name(q);
  if (record) *record = ref_phys(l.ref);
  return peek16(ref_phys(l.ref));
}

// A formal parameter: a variable, created when it does not exist.
VarRef formal_parameter(uint16_t& f) {
  f = skip_spaces(f);
  return get_or_create_var(f, err::ARGUMENTS);
}

// Argument values wait on the stack until all are evaluated: a tag byte
// (0 number, 1 string), then E and W, or the length and the bytes.
void push_number_argument(Num n) {
  uint8_t* a = stack_push(6);
  a[0] = 0;
  a[1] = uint8_t(n.e);
  std::memcpy(a + 2, &n.w, 4);
  check_room();
}

void push_argument(const Value& v) {
  if (!v.is_string()) {
    push_number_argument(v.num);
    return;
  }
  uint8_t* a = stack_push(2u + v.str.len);
  std::memmove(a + 2, v.str.bytes(), v.str.len);
  a[0] = 1;
  a[1] = uint8_t(v.str.len);
  check_room();
}

// Assigns the argument on top to r and drops it.
void pop_argument(VarRef r) {
  const uint8_t* a = stack_ptr();
  if (a[0] == 1) {
    uint8_t len = a[1];
    store_string(r, StringRef{stack_addr() + 2, len});
    stack_drop(2u + len);
  } else {
    Num n;
    std::memcpy(&n.w, a + 2, 4);
    n.e = a[1];
    store_number(r, n);
    stack_drop(6);
  }
}

// A call seen before at the same place in this lookup epoch: what its text
// and the definition's parameter list decoded to. Running it does what the
// full call does, without reading the names again.
struct CallShape {
  uint32_t epoch;
  uint16_t key;           // text position just after the PROC or FN token
  uint16_t kind;
  uint32_t record;        // the definition's value: the body position
  uint16_t body;          // the body position the shape was made with
  uint16_t after;         // text position after the name and arguments
  uint16_t body_start;    // where the body's statements start
  uint8_t count;          // parameters
  bool numeric;           // every formal a numeric variable reached without indirection
  VarRef formals[MAX_REMEMBERED_PARAMETERS];
  uint16_t formal_text[MAX_REMEMBERED_PARAMETERS];  // each formal in the DEF line
  uint16_t arguments[MAX_REMEMBERED_PARAMETERS];
  // For numeric formals: how many of the first arguments decode, and their
  // decoded forms, of the shape's epoch (the rest are looked for as they come).
  uint8_t decoded;
  CompiledExpression argument[MAX_DECODED_ARGUMENTS];
};
constexpr unsigned CALL_SHAPE_COUNT = 256;
CallShape g_shapes[CALL_SHAPE_COUNT];

// The arguments' values, evaluated in order and waiting on the stack, are
// assigned from the last to the first formal, whose LOCAL frames lie below
// locals_top.
void assign_arguments(unsigned count, uint32_t locals_top) {
  uint32_t local_sp = locals_top;
  while (count--) {
    const uint8_t* lf = DATA + g_stack.base + local_sp;
    VarRef r = local_frame_var(lf);
    local_sp += local_frame_size(lf);
    pop_argument(r);
  }
}

// The common call: the frame, the formal's frame, the argument evaluated
// and waiting on the stack, then assigned. Nothing before the argument can
// start a new epoch, so the shape's locations and decoded form hold.
inline uint16_t run_one(const CallShape& c, uint16_t& p, uint32_t& frame_sp) {
  push_position_frame(c.kind, 0);
  frame_sp = g_stack.sp;
  const VarRef r = c.formals[0];
  push_local_number(r);
  uint16_t q = c.arguments[0];
  const Num n = run_compiled(c.argument[0], q);
  push_number_argument(n);
  store_number(r, n);
  stack_drop(6);
  p = c.after;
  wr16(DATA + g_stack.base + frame_sp + frame::at::POSITION, p);
  return c.body_start;
}

[[gnu::noinline]] uint16_t run_shape(const CallShape& c, uint16_t& p, uint32_t& frame_sp) {
  push_position_frame(c.kind, 0);
  frame_sp = g_stack.sp;
  if (c.numeric) {
    for (unsigned i = 0; i < c.count; ++i) push_local_number(c.formals[i]);
  } else {
    for (unsigned i = 0; i < c.count; ++i) push_local(c.formals[i]);
  }
  const uint32_t locals_top = g_stack.sp;
  for (unsigned i = 0; i < c.count; ++i) {
    // An argument that started a new epoch (an FN that cleared or created
    // variables) makes the later formals be looked up again, as a full call
    // would look them up.
    VarRef r = c.formals[i];
    if (g_lookup_epoch != c.epoch) {
      uint16_t f = c.formal_text[i];
      r = formal_parameter(f);
    }
    uint16_t q = c.arguments[i];
    if ((r.type & 0x80) == 0) {
      const CompiledExpression* x = i < c.decoded && g_lookup_epoch == c.epoch
                                        ? &c.argument[i]
                                        : compiled_expression_at(q);
      if (x) {
        push_number_argument(run_compiled(*x, q));
        continue;
      }
    }
    Value v = eval_expr(q);
    if (v.is_string() != ((r.type & 0x80) != 0)) raise_error(err::TYPE_MISMATCH);
    push_argument(v);
  }
  if (c.numeric) {
    // The arguments on top, the last one first, go to the formals whose
    // frames were pushed above them.
    for (unsigned i = c.count; i-- > 0;) {
      const uint8_t* a = stack_ptr();
      if (a[0] != 0) {
        pop_argument(c.formals[i]);
        continue;
      }
      Num n;
      std::memcpy(&n.w, a + 2, 4);
      n.e = a[1];
      store_number(c.formals[i], n);
      stack_drop(6);
    }
  } else {
    assign_arguments(c.count, locals_top);
  }
  p = c.after;
  wr16(DATA + g_stack.base + frame_sp + frame::at::POSITION, p);
  return c.body_start;
}

// Steps 1 to 7 of a call: the frame, the parameters and the return position.
// p is just after the PROC or FN token and moves to the return position.
// Returns the position where the body starts; frame_sp is the call frame's
// stack position.
[[gnu::noinline]] uint16_t enter_call_general(uint16_t& p, uint16_t kind, uint16_t head,
                                              bool from_on, uint32_t& frame_sp);

uint16_t enter_call(uint16_t& p, uint16_t kind, uint16_t head, bool from_on, uint32_t& frame_sp) {
  check_room();
  const CallShape& shape = g_shapes[p % CALL_SHAPE_COUNT];
  if (!from_on && shape.key == p && shape.kind == kind && shape.epoch == g_lookup_epoch &&
      peek16(shape.record) == shape.body) {
    // The common call: one numeric formal and an argument that decodes.
    if (shape.count == 1 && shape.decoded == 1) return run_one(shape, p, frame_sp);
    return run_shape(shape, p, frame_sp);
  }
  return enter_call_general(p, kind, head, from_on, frame_sp);
}

// A call not seen before here (or in this epoch): the names read from the
// text, and the shape remembered when it can be.
uint16_t enter_call_general(uint16_t& p, uint16_t kind, uint16_t head, bool from_on,
                            uint32_t& frame_sp) {
  CallShape& shape = g_shapes[p % CALL_SHAPE_COUNT];
  const uint16_t key = p;
  const uint32_t epoch = g_lookup_epoch;
  const bool rememberable = !from_on && !g_lookup_cache_off && p >= page() && p < ld16(ws::TOP);
  CallShape made{};
  if (!is_name_char(DATA[p])) raise_error(err::BAD_CALL);
  uint16_t body = find_body(head, p, &made.record);
  made.body = peek16(made.record);
  push_position_frame(kind, 0);
  frame_sp = g_stack.sp;
  uint16_t q = skip_spaces(p);
  unsigned count = 0;
  if (DATA[q] == '(') {
    uint16_t b = skip_spaces(body);
    if (DATA[b] != '(') raise_error(err::SYNTAX);
    // Every formal keeps its outer value in a LOCAL frame.
    uint16_t f = uint16_t(b + 1);
    for (;;) {
      VarRef r = formal_parameter(f);
      if (count < MAX_REMEMBERED_PARAMETERS) made.formals[count] = r;
      ++count;
      push_local(r);
      f = skip_spaces(f);
      if (DATA[f] == ',') {
        ++f;
        continue;
      }
      if (DATA[f] != ')') raise_error(err::MISSING_BRACKET);
      break;
    }
    const uint32_t locals_top = g_stack.sp;
    // All arguments are evaluated before any formal is assigned.
    f = uint16_t(b + 1);
    ++q;
    count = 0;
    for (;;) {
      if (count < MAX_REMEMBERED_PARAMETERS) {
        made.formal_text[count] = f;
        made.arguments[count] = q;
      }
      VarRef r = formal_parameter(f);
      Value v = eval_expr(q);
      if (v.is_string() != ((r.type & 0x80) != 0)) raise_error(err::TYPE_MISMATCH);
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
      break;
    }
    assign_arguments(count, locals_top);
    body = f;
    p = q;
  }
  if (from_on)
    for (uint8_t c; (c = DATA[p]) != ':' && c != CR && c != tok::ELSE;) ++p;
  wr16(DATA + g_stack.base + frame_sp + frame::at::POSITION, p);
  // Remembered only when nothing on the way started a new epoch (a record
  // created for a formal, a definition found by a scan).
  if (rememberable && count <= MAX_REMEMBERED_PARAMETERS && g_lookup_epoch == epoch) {
    // (Decoding the argument below may itself start a new epoch; the shape is
    // then kept with the epoch it was made in, and not used.)
    made.epoch = epoch;
    made.key = key;
    made.kind = kind;
    made.after = p;
    made.body_start = body;
    made.count = uint8_t(count);
    made.numeric = true;
    for (unsigned i = 0; i < count; ++i)
      if (!plain_number_location(made.formals[i])) made.numeric = false;
    made.decoded = 0;
    while (made.numeric && made.decoded < count && made.decoded < MAX_DECODED_ARGUMENTS) {
      const CompiledExpression* x = compiled_expression_at(made.arguments[made.decoded]);
      if (!x) break;
      made.argument[made.decoded++] = *x;
    }
    shape = made;
  }
  return body;
}

// What "=" hands back to call_fn.
Value g_fn_result;
uint16_t g_fn_return_pos;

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
  uint16_t body = enter_call(p, frame::FN, ws::FN_LIST_HEAD, false, frame_sp);
  // The body runs in a nested statement loop until "=" drops this frame.
  statement_loop(body, frame_sp);
  p = g_fn_return_pos;
  st16(ws::STMT_PTR, p);
  return g_fn_result;
}

bool stmt_fn_return(uint16_t p) {
  Value v = eval_expr(p);
  if (v.is_string()) {
    string_to_accumulator(v.str);
    v.str.addr = ws::STRING_ACCUMULATOR;
  }
  g_fn_return_pos = unwind_to(frame::FN, err::NO_FN);
  g_fn_result = v;
  return true;
}

uint16_t stmt_endproc(uint16_t) { return unwind_to(frame::PROC, err::NO_PROC); }

namespace {

// A LOCAL statement seen before in this lookup epoch whose names are all
// numeric variables reached without indirection: the variables and where
// the statement ends.
constexpr unsigned MAX_REMEMBERED_LOCALS = 8;
struct DecodedLocal {
  uint32_t epoch;
  uint16_t key;  // text position after LOCAL
  uint16_t end;
  uint8_t count;
  VarRef vars[MAX_REMEMBERED_LOCALS];
};
constexpr unsigned DECODED_LOCAL_COUNT = 128;
DecodedLocal g_locals[DECODED_LOCAL_COUNT];

}  // namespace

uint16_t stmt_local(uint16_t p) {
  uint16_t k = top_kind();
  if (k != frame::FN && k != frame::PROC && k != frame::LOCAL) raise_error(err::NOT_LOCAL);
  DecodedLocal& d = g_locals[p % DECODED_LOCAL_COUNT];
  if (d.key == p && d.epoch == g_lookup_epoch) {
    for (unsigned i = 0; i < d.count; ++i) push_local_number(d.vars[i]);
    for (unsigned i = d.count; i-- > 0;) store_number(d.vars[i], int_num(0));
    return d.end;
  }
  const uint16_t key = p;
  const uint32_t epoch = g_lookup_epoch;
  DecodedLocal made{};
  bool rememberable = !g_lookup_cache_off && p >= page() && p < ld16(ws::TOP);
  const uint32_t start = g_stack.sp;
  for (;;) {
    p = skip_spaces(p);
    const VarRef r = get_or_create_var(p);
    if (made.count < MAX_REMEMBERED_LOCALS && plain_number_location(r))
      made.vars[made.count++] = r;
    else
      rememberable = false;
    push_local(r);
    p = skip_spaces(p);
    if (DATA[p] != ',') break;
    ++p;
  }
  // Then every listed variable starts at zero or the empty string.
  for (uint32_t sp = g_stack.sp; sp < start;) {
    const uint8_t* f = DATA + g_stack.base + sp;
    VarRef r = local_frame_var(f);
    sp += local_frame_size(f);
    if (r.type & 0x80)
      store_string(r, StringRef{ws::STRING_ACCUMULATOR, 0});
    else
      store_number(r, int_num(0));
  }
  if (rememberable && g_lookup_epoch == epoch) {
    made.epoch = epoch;
    made.key = key;
    made.end = p;
    d = made;
  }
  return p;
}

}  // namespace kry
