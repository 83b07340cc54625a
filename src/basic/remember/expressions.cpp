// Remembered expressions: the grammar walked with actions that record
// steps, the store of steps, the step runner, and the check against the
// plain evaluation.
#include "basic/remember/expressions.h"

#include <array>
#include <cstring>

#include "basic/numbers/number_conversion.h"
#include "basic/numbers/numeric_functions.h"
#include "basic/program/char_class.h"
#include "basic/program/text_scan.h"
#include "basic/program/tokens.h"
#include "basic/runtime/main_loop.h"
#include "basic/values/evaluator.h"
#include "basic/values/grammar.h"

namespace kry {
namespace {

enum class Step : uint8_t {
  Room,       // the room check of a factor that holds other factors
  Constant,   // room check, then the constant
  IntAt,      // room check, then the integer at a physical address
  RealAt,     // room check, then the five-byte number at a physical address
  ElementAt,  // room check, then an array element
  Negate,
  Not,        // the bitwise complement of the value as an integer
  Call,       // a numeric function of one numeric factor, by its token
  Push,       // the left operand waits on the stack with its operator code
  Apply,      // the waiting operand and the value, through the operator code
  // Push, one Constant, IntAt or RealAt, and Apply, as one step.
  ApplyConstant,
  ApplyInt,
  ApplyReal,
  // Push, then one Constant, IntAt or RealAt, as one step.
  PushConstant,
  PushInt,
  PushReal,
};

struct StepRecord {
  Step step;
  uint8_t code;      // the operator code, the function token, or an element's type
  uint8_t exponent;  // a constant's E
  uint16_t paren;    // an element's "("
  uint32_t value;    // a constant's W, a variable's address, an element's array
  SimpleOperand subscript;  // an element's subscript, when simple
  // What runs the step: the step itself, or for an Apply step of a common
  // operator, its own form for that operator.
  uint8_t handler = 0;
};

constexpr StepRecord step(Step s, uint8_t code = 0, uint32_t value = 0, uint8_t exponent = 0) {
  return StepRecord{s, code, exponent, 0, value, {}, 0};
}

// The operators whose Apply steps have their own forms, four each (Apply,
// ApplyConstant, ApplyInt, ApplyReal), after the plain steps.
constexpr uint8_t KNOWN_OPERATORS[] = {opcode::ADD, opcode::SUB, opcode::MUL, opcode::FDIV,
                                       opcode::LT,  opcode::GT,  opcode::LE,  opcode::GE,
                                       opcode::EQ,  opcode::NE};
constexpr unsigned PLAIN_HANDLERS = unsigned(Step::PushReal) + 1;

uint8_t handler_of(const StepRecord& r) {
  unsigned form;
  switch (r.step) {
    case Step::Apply: form = 0; break;
    case Step::ApplyConstant: form = 1; break;
    case Step::ApplyInt: form = 2; break;
    case Step::ApplyReal: form = 3; break;
    default: return uint8_t(r.step);
  }
  for (unsigned i = 0; i < sizeof KNOWN_OPERATORS; ++i)
    if (KNOWN_OPERATORS[i] == r.code) return uint8_t(PLAIN_HANDLERS + 4 * i + form);
  return uint8_t(r.step);
}

// The operand kind of a simple step, None for any other.
constexpr OperandKind operand_kind(Step s) {
  return s == Step::Constant ? OperandKind::Constant
         : s == Step::IntAt  ? OperandKind::IntAt
         : s == Step::RealAt ? OperandKind::RealAt
                             : OperandKind::None;
}
// A step whose operand is simple, joined to another: (Apply, Push) forms.
constexpr Step joined(Step base_constant, OperandKind k) {
  return Step(uint8_t(base_constant) + (k == OperandKind::Constant ? 0 : k == OperandKind::IntAt ? 1 : 2));
}

// The store of steps: every remembered expression's steps, in one array.
// When it is full, everything remembered is forgotten and it starts again.
constexpr unsigned STEP_CAPACITY = 1u << 16;
// Deeper expressions are left to the evaluator.
constexpr unsigned MAX_DEPTH = 32;

class StepStore final : public remember::TableBase {
 public:
  StepRecord records[STEP_CAPACITY];
  unsigned used = 0;
  void clear() override { used = 0; }
};
StepStore g_steps;

}  // namespace

bool simple_numeric_variable(uint16_t& p, VarRef& r, uint32_t& a) {
  uint16_t n = p;
  if (!plain_variable_at(n, r)) {
    // Neither a static variable nor a remembered lookup: the full lookup,
    // for a plain name only (nothing in it may be evaluated).
    const uint8_t c = DATA[p];
    if (c >= '@' && c <= 'Z' && DATA[uint16_t(p + 1)] == '%') return false;
    if (!is_name_initial(c)) return false;
    uint16_t q = uint16_t(p + 1);
    while (is_name_char(DATA[q]) && q != p) ++q;
    if (DATA[q] == '$') return false;
    if (DATA[q] == '%') ++q;
    const uint8_t after = DATA[q];
    if (after == '(' || is_binary_indirection(after)) return false;
    VarLookup l = get_var_ref(n);
    if (l.result != Lookup::Found || l.ref.indirect || n != q) return false;
    r = l.ref;
  }
  if (r.type != VT_INT && r.type != VT_REAL) return false;
  if (r.off > 0xFFFBu) return false;
  a = var_phys(r);
  if (!inside_memory(a, 5)) return false;
  p = n;
  return true;
}

namespace {

// The grammar's actions that record steps. Nothing is evaluated and nothing
// is raised: whatever the decoder is not sure of makes it give up (false).
struct Decoding {
  using Operand = bool;
  static bool failed(bool ok) { return !ok; }

  bool dry = false;   // only finds where the text ends
  bool full = false;  // the store ran out
  unsigned depth = 0;  // operands waiting at this point
  unsigned max_depth = 0;
  // In a dry run: how many steps there would be, and the last one.
  unsigned dry_steps = 0;
  StepRecord last{};

  unsigned size() const { return dry ? dry_steps : g_steps.used; }

  bool emit(const StepRecord& r) {
    if (r.step == Step::Push) {
      if (++depth > MAX_DEPTH) return false;
      if (depth > max_depth) max_depth = depth;
    }
    if (dry) {
      ++dry_steps;
      last = r;
      return true;
    }
    if (g_steps.used == STEP_CAPACITY) {
      full = true;
      return false;
    }
    g_steps.records[g_steps.used++] = r;
    return true;
  }
  // An operand that needs no other factor: its step does the factor's room
  // check, so it takes the place of the Room that factor_start recorded.
  bool operand(const StepRecord& r) {
    if (dry)
      last = r;
    else
      g_steps.records[g_steps.used - 1] = r;
    return true;
  }
  bool constant(Num n) { return operand(step(Step::Constant, 0, n.w, uint8_t(n.e))); }

  bool factor_start() { return emit(step(Step::Room)); }

  bool function(uint8_t c, uint16_t& p) {
    if (ONE_ARGUMENT_NUMERIC[c]) return Grammar<Decoding>::factor(*this, p) && emit(step(Step::Call, c));
    if (c == tok::NOT) return Grammar<Decoding>::factor(*this, p) && emit(step(Step::Not));
    if (c == tok::TRUE) return constant(TRUE_NUM);
    if (c == tok::FALSE) return constant(FALSE_NUM);
    if (c == tok::PI) return constant(fn_pi());
    return false;
  }
  bool hex(uint16_t& p) {
    uint32_t v;
    return read_hex_number(p, v) && constant(Num{v, 0});
  }
  bool negate(bool ok) { return ok && emit(step(Step::Negate)); }
  static bool plus(bool ok) { return ok; }
  static bool bracketed(bool ok, uint16_t& p) {
    if (!ok || DATA[p] != ')') return false;
    ++p;
    return true;
  }
  static bool string_literal(uint16_t&) { return false; }
  bool number(uint16_t& p) {
    // Without an exponent and with few digits, reading cannot fail.
    uint16_t q = p;
    while (is_digit(DATA[q]) || DATA[q] == '.') {
      if (++q - p > 30) return false;
    }
    if (DATA[q] == 'E') return false;
    size_t used = 0;
    const Num n = read_number(DATA + p, used);
    p = uint16_t(p + used);
    return constant(n);
  }
  bool variable(uint16_t& p) {
    const uint8_t c = DATA[p];
    uint16_t q = uint16_t(p + 1);
    while (is_name_char(DATA[q]) && q != p) ++q;
    if (DATA[q] == '%') ++q;
    if (DATA[q] == '(' && c != '@') {
      RememberedElement e;
      if (!remembered_element_at(p, e)) return false;
      StepRecord r = step(Step::ElementAt, e.type, e.array);
      r.paren = e.paren;
      r.subscript = e.subscript;
      return operand(r);
    }
    VarRef r;
    uint32_t a;
    if (!simple_numeric_variable(p, r, a)) return false;
    return operand(step(r.type == VT_INT ? Step::IntAt : Step::RealAt, 0, a));
  }
  static bool bad_relational() { return false; }
  static bool takes_operator(bool, uint8_t) { return true; }

  struct Waiting {
    uint8_t op;
    unsigned push_at;
    bool ok;
  };
  Waiting wait(bool, unsigned code, unsigned level) {
    const uint8_t op = level == RELATIONAL_LEVEL ? numeric_relational(code) : uint8_t(code);
    const unsigned at = size();
    return Waiting{op, at, emit(step(Step::Push, op))};
  }
  // The Apply of an operator whose Push is at push_at; a right operand of one
  // simple step joins the Push and the Apply into one step.
  bool combine(const Waiting& w, bool) {
    if (!w.ok) return false;
    --depth;
    if (dry) return true;
    if (g_steps.used == w.push_at + 2) {
      const StepRecord& right = g_steps.records[w.push_at + 1];
      const OperandKind k = operand_kind(right.step);
      if (k != OperandKind::None) {
        g_steps.records[w.push_at] =
            step(joined(Step::ApplyConstant, k), w.op, right.value, right.exponent);
        g_steps.used = w.push_at + 1;
        return true;
      }
    }
    return emit(step(Step::Apply, w.op));
  }
};

using Decoder = Grammar<Decoding>;

// A Push followed by a simple operand becomes one step; every step gets its
// handler.
void join_pushes(unsigned first) {
  unsigned to = first;
  for (unsigned i = first; i < g_steps.used; ++i) {
    StepRecord r = g_steps.records[i];
    if (r.step == Step::Push && i + 1 < g_steps.used) {
      const StepRecord& o = g_steps.records[i + 1];
      const OperandKind k = operand_kind(o.step);
      if (k != OperandKind::None) {
        r = step(joined(Step::PushConstant, k), r.code, o.value, o.exponent);
        ++i;
      }
    }
    r.handler = handler_of(r);
    g_steps.records[to++] = r;
  }
  g_steps.used = to;
}

SimpleOperand simple_operand_of(const StepRecord& r, OperandKind k) {
  return SimpleOperand{k, r.exponent, r.value};
}

// The short form of one or two steps, when they make one.
void find_short_form(RememberedExpression& x) {
  x.short_form = OperandKind::None;
  if (x.step_count != 1 && x.step_count != 2) return;
  const StepRecord& one = g_steps.records[x.first_step];
  const OperandKind a = one.step == Step::ElementAt ? OperandKind::Element : operand_kind(one.step);
  OperandKind b = OperandKind::Constant;
  if (x.step_count == 2) {
    const StepRecord& two = g_steps.records[x.first_step + 1];
    b = two.step == Step::ApplyConstant ? OperandKind::Constant
        : two.step == Step::ApplyInt    ? OperandKind::IntAt
        : two.step == Step::ApplyReal   ? OperandKind::RealAt
                                        : OperandKind::None;
    x.op = two.code;
    x.right = simple_operand_of(two, b);
  }
  if (a == OperandKind::None || b == OperandKind::None) return;
  x.short_form = a;
  if (a == OperandKind::Element)
    x.element = RememberedElement{one.value, one.code, one.paren, one.subscript};
  else
    x.left = simple_operand_of(one, a);
}

const RememberedExpression* decode_at(uint16_t p) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const remember::Making m = remember::begin(p);
    if (!m.allowed()) return nullptr;
    const unsigned first = g_steps.used;
    Decoding d;
    uint16_t q = p;
    const bool ok = Decoder::levels(d, q, 1);
    if (!ok) g_steps.used = first;
    if (d.full) {
      // Out of room for steps: everything remembered goes, and the store
      // starts again.
      g_steps.used = 0;
      remember::forget_all(remember::Reason::StepsFull);
      continue;
    }
    join_pushes(first);
    RememberedExpression x{};
    x.first_step = first;
    x.step_count = uint16_t(g_steps.used - first);
    x.end = q;
    x.depth = uint16_t(d.max_depth);
    if (ok) find_short_form(x);
    const ExpressionEntry* kept = g_remembered_expressions.keep(m, ExpressionEntry{ok, x});
    return ok && kept ? &kept->expr : nullptr;
  }
  return nullptr;
}

}  // namespace

const RememberedExpression* remember_expression_at(uint16_t p) { return decode_at(p); }

bool remembered_element_at(uint16_t& p, RememberedElement& out) {
  uint32_t arr;
  uint8_t type;
  uint16_t paren;
  if (!find_array_value(p, arr, type, paren)) return false;
  if (type != VT_INT && type != VT_REAL) return false;
  // The subscripts are read again at every evaluation (by the element
  // lookup), so here they are only walked dry to find the ")".
  Decoding scan;
  scan.dry = true;
  uint16_t q = paren;
  unsigned subscripts = 0;
  do {
    ++q;
    ++subscripts;
    if (!Decoder::levels(scan, q, 1)) return false;
    q = skip_spaces(q);
  } while (DATA[q] == ',');
  if (DATA[q] != ')') return false;
  ++q;
  if (is_binary_indirection(DATA[q])) return false;
  p = q;
  out = RememberedElement{arr, type, paren, SimpleOperand{OperandKind::None, 0, 0}};
  if (subscripts == 1 && scan.dry_steps == 1) {
    const OperandKind k = operand_kind(scan.last.step);
    out.subscript = SimpleOperand{k, scan.last.exponent, k == OperandKind::None ? 0 : scan.last.value};
  }
  return true;
}

namespace {

// The value of an ElementAt step, out of the step runner's way.
[[gnu::noinline]] Num element_step_value(const StepRecord* s) {
  return element_number(RememberedElement{s->value, s->code, s->paren, s->subscript});
}

// The steps, in one of two forms: with every room check, or without them when
// one check before the first step has shown that none of them can fail
// (nothing in a remembered expression moves heap_top, and the stack goes no
// deeper than the expression's depth). Waiting operands are written to the
// stack as the evaluator writes them; the values come back from a copy kept
// here, since nothing else writes the stack meanwhile.
// (Not vectorised by gcc: the running value stays in general registers.)
#if defined(__GNUC__) && !defined(__clang__)
#define KRY_NOT_VECTORISED [[gnu::optimize("no-tree-slp-vectorize")]]
#else
#define KRY_NOT_VECTORISED
#endif
template <bool CHECKED>
KRY_NOT_VECTORISED Num run_steps_as(const RememberedExpression& c, int64_t lowest) {
#define KRY_KNOWN_LABELS(N) &&apply_##N, &&apply_##N##_constant, &&apply_##N##_int, &&apply_##N##_real
  static constexpr const void* DISPATCH[] = {
      &&room,      &&constant,       &&int_at,    &&real_at,   &&element_at_step,
      &&negate,    &&not_step,       &&call,      &&push,      &&apply,
      &&apply_constant, &&apply_int, &&apply_real,
      &&push_constant, &&push_int, &&push_real,
      KRY_KNOWN_LABELS(0), KRY_KNOWN_LABELS(1), KRY_KNOWN_LABELS(2), KRY_KNOWN_LABELS(3),
      KRY_KNOWN_LABELS(4), KRY_KNOWN_LABELS(5), KRY_KNOWN_LABELS(6), KRY_KNOWN_LABELS(7),
      KRY_KNOWN_LABELS(8), KRY_KNOWN_LABELS(9)};
#undef KRY_KNOWN_LABELS
  static_assert(sizeof DISPATCH / sizeof DISPATCH[0] == PLAIN_HANDLERS + 4 * sizeof KNOWN_OPERATORS);
  auto room = [lowest] {
    if (CHECKED && int64_t(g_interp.stack.sp) < lowest) raise_no_room();
  };
  auto push_waiting = [](Num n, uint8_t op) {
    if (CHECKED)
      stack_push(WAITING_NUMBER_SIZE);
    else
      g_interp.stack.sp -= WAITING_NUMBER_SIZE;
    write_waiting_number(stack_block(), n, op);
  };
  auto constant_operand = [](const StepRecord* s) { return Num{s->value, s->exponent}; };
  auto int_operand = [](const StepRecord* s) { return variable_operand(s->value, false); };
  auto real_operand = [](const StepRecord* s) { return variable_operand(s->value, true); };
  Num waiting[MAX_DEPTH];
  unsigned depth = 0;
  Num acc{0, 0};
  const StepRecord* s = g_steps.records + c.first_step;
  const StepRecord* const end = s + c.step_count;
#define KRY_NEXT_STEP                       \
  do {                                      \
    if (++s == end) return acc;             \
    goto* DISPATCH[s->handler];             \
  } while (0)
  goto* DISPATCH[s->handler];
room:
  room();
  KRY_NEXT_STEP;
constant:
  room();
  acc = constant_operand(s);
  KRY_NEXT_STEP;
int_at:
  room();
  acc = int_operand(s);
  KRY_NEXT_STEP;
real_at:
  room();
  acc = real_operand(s);
  KRY_NEXT_STEP;
element_at_step:
  room();
  acc = element_step_value(s);
  KRY_NEXT_STEP;
negate:
  acc = negate(acc);
  KRY_NEXT_STEP;
not_step:
  acc = int_num(~real_to_int(acc));
  KRY_NEXT_STEP;
call:
  acc = ONE_ARGUMENT_NUMERIC[s->code](acc);
  KRY_NEXT_STEP;
push:
  push_waiting(acc, s->code);
  waiting[depth++] = acc;
  KRY_NEXT_STEP;
  // Apply, and Push with the operand's step and Apply as one (the waiting
  // bytes are written, the room is checked, the operand read, the waiting
  // one dropped): for any operator by its code, and for each of the common
  // operators in its own form.
#define KRY_APPLY_STEPS(NAME, CODE, APPLY)                \
  NAME:                                                   \
  stack_drop(WAITING_NUMBER_SIZE);                        \
  acc = APPLY(waiting[--depth], acc);                     \
  KRY_NEXT_STEP;                                          \
  NAME##_constant:                                        \
  push_waiting(acc, uint8_t(CODE));                       \
  room();                                                 \
  stack_drop(WAITING_NUMBER_SIZE);                        \
  acc = APPLY(acc, constant_operand(s));                  \
  KRY_NEXT_STEP;                                          \
  NAME##_int:                                             \
  push_waiting(acc, uint8_t(CODE));                       \
  room();                                                 \
  stack_drop(WAITING_NUMBER_SIZE);                        \
  acc = APPLY(acc, int_operand(s));                       \
  KRY_NEXT_STEP;                                          \
  NAME##_real:                                            \
  push_waiting(acc, uint8_t(CODE));                       \
  room();                                                 \
  stack_drop(WAITING_NUMBER_SIZE);                        \
  acc = APPLY(acc, real_operand(s));                      \
  KRY_NEXT_STEP;
#define KRY_KNOWN_STEPS(N) \
  KRY_APPLY_STEPS(apply_##N, KNOWN_OPERATORS[N], apply_known<KNOWN_OPERATORS[N]>)
#define KRY_BY_CODE(a, b) apply_operator(s->code, a, b)
  KRY_APPLY_STEPS(apply, s->code, KRY_BY_CODE)
  // Push and the operand's step as one.
push_constant:
  push_waiting(acc, s->code);
  waiting[depth++] = acc;
  room();
  acc = constant_operand(s);
  KRY_NEXT_STEP;
push_int:
  push_waiting(acc, s->code);
  waiting[depth++] = acc;
  room();
  acc = int_operand(s);
  KRY_NEXT_STEP;
push_real:
  push_waiting(acc, s->code);
  waiting[depth++] = acc;
  room();
  acc = real_operand(s);
  KRY_NEXT_STEP;
  // The Apply steps of each of the common operators.
  KRY_KNOWN_STEPS(0)
  KRY_KNOWN_STEPS(1)
  KRY_KNOWN_STEPS(2)
  KRY_KNOWN_STEPS(3)
  KRY_KNOWN_STEPS(4)
  KRY_KNOWN_STEPS(5)
  KRY_KNOWN_STEPS(6)
  KRY_KNOWN_STEPS(7)
  KRY_KNOWN_STEPS(8)
  KRY_KNOWN_STEPS(9)
#undef KRY_KNOWN_STEPS
#undef KRY_APPLY_STEPS
#undef KRY_BY_CODE
#undef KRY_NEXT_STEP
}

}  // namespace

Num run_element_form(const RememberedExpression& c, uint16_t& p) {
  const unsigned op = c.op;
  uint32_t a_phys;
  Num a;
  // When there is room with the operand pushed, each of the room checks on
  // the way (the element, its subscript, the operand) passes.
  if (room_below(op ? WAITING_NUMBER_SIZE : 0) && simple_element_address<false>(c.element, a_phys)) {
    a = load_number_at(a_phys, c.element.type);
    if (op) {
      write_waiting_number(below_stack_top(WAITING_NUMBER_SIZE), a, op);
      a = apply_operator(op, a, simple_operand(c.right));
    }
    p = c.end;
    return a;
  }
  check_room();
  a = element_number(c.element);
  if (op) {
    push_number(a, op);
    check_room();
    stack_drop(WAITING_NUMBER_SIZE);
    a = apply_operator(op, a, simple_operand(c.right));
  }
  p = c.end;
  return a;
}

Num run_steps(const RememberedExpression& c, uint16_t& p) {
  const int64_t lowest =
      (int64_t(ld16(ws::HEAP_TOP)) - DATA_SEG) * 16 + 506 - int64_t(g_interp.stack.base);
  p = c.end;
  if (int64_t(g_interp.stack.sp) - int64_t(WAITING_NUMBER_SIZE) * c.depth >= lowest)
    return run_steps_as<false>(c, lowest);
  return run_steps_as<true>(c, lowest);
}

// ---- The check ----

namespace {

// What an evaluation did: its value and end, or the error it raised, and the
// bytes its waiting operands left below the stack top.
struct Outcome {
  bool raised = false;
  uint8_t error = 0;
  Value value{};
  uint16_t end = 0;
  uint8_t below[MAX_DEPTH * WAITING_NUMBER_SIZE];
};

// The effects of raise_error that a plain evaluation must not leave behind.
struct ErrorState {
  uint16_t message, erl;
  uint8_t err;
  uint32_t sp;
  static ErrorState save() {
    return ErrorState{ld16(ws::ERROR_MESSAGE), ld16(ws::ERL), DATA[ws::ERR], g_interp.stack.sp};
  }
  void restore() const {
    st16(ws::ERROR_MESSAGE, message);
    st16(ws::ERL, erl);
    DATA[ws::ERR] = err;
    g_interp.stack.sp = sp;
  }
};

void copy_below(uint8_t* out, unsigned n) {
  copy_from_memory(stack_phys() - n, out, n);
}

}  // namespace

Num run_remembered_checked(const RememberedExpression& c, uint16_t& p) {
  const uint16_t start = p;
  const unsigned depth_bytes = c.depth * WAITING_NUMBER_SIZE;
  const ErrorState before = ErrorState::save();
  Outcome plain;
  remember::plainly([&] {
    try {
      uint16_t q = start;
      plain.value = eval_expr(q);
      plain.end = q;
      copy_below(plain.below, depth_bytes);
    } catch (const BasicError& e) {
      plain.raised = true;
      plain.error = e.number;
    }
    return 0;
  });
  before.restore();
  Num r;
  try {
    r = run_remembered_unchecked(c, p);
  } catch (const BasicError& e) {
    if (!plain.raised || plain.error != e.number)
      remember::report_difference(remember::Kind::Expression, start, "an error the text does not raise");
    throw;
  }
  if (plain.raised)
    remember::report_difference(remember::Kind::Expression, start, "no error where the text raises one");
  if (plain.value.is_string() || !(plain.value.num == r))
    remember::report_difference(remember::Kind::Expression, start, "its value");
  if (plain.end != p) remember::report_difference(remember::Kind::Expression, start, "its end");
  uint8_t below[sizeof plain.below];
  copy_below(below, depth_bytes);
  if (std::memcmp(below, plain.below, depth_bytes) != 0)
    remember::report_difference(remember::Kind::Expression, start, "the waiting operands on the stack");
  return r;
}

}  // namespace kry
