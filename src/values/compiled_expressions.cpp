// Decoding numeric expressions into steps, and running the steps.
#include "values/compiled_expressions.h"

#include <array>
#include <cstring>

#include "core/basic_stack.h"
#include "core/main_loop.h"
#include "core/tokeniser.h"
#include "core/tokens.h"
#include "core/workspace.h"
#include "values/evaluator.h"
#include "values/number_conversion.h"
#include "values/numeric_functions.h"
#include "values/operator_levels.h"
#include "values/real_arith.h"
#include "values/variables.h"

namespace kry {
namespace {

enum class Step : uint8_t {
  Room,      // the room check of a factor that holds other factors
  Constant,  // room check, then the constant
  IntAt,     // room check, then the integer at a physical address
  RealAt,    // room check, then the five-byte number at a physical address
  ElementAt, // room check, then the element of an array, its subscripts read from the text
  Negate,
  Not,       // the bitwise complement of the value as an integer
  Call,      // a numeric function of one numeric factor, by its token
  Push,      // the left operand waits on the stack with its operator code
  Apply,     // the waiting operand and the value, through the operator code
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
  uint8_t code;  // operator code, or an element's type
  uint8_t e;
  uint16_t pos;  // an element's "("
  uint32_t w;    // constant word, or address
  SimpleSubscript subscript;  // an element's subscript, when simple
  // What runs the step: the step itself, or for an Apply step of a common
  // operator, its own form for that operator.
  uint8_t handler = 0;
};

// The operators whose Apply steps have their own forms, four each (Apply,
// ApplyConstant, ApplyInt, ApplyReal), after the plain steps.
constexpr uint8_t KNOWN_OPERATORS[] = {opcode::ADD, opcode::SUB, opcode::MUL, opcode::FDIV,
                                       opcode::LT,  opcode::GT,  opcode::LE,  opcode::GE,
                                       opcode::EQ,  opcode::NE};
constexpr unsigned PLAIN_HANDLERS = unsigned(Step::PushReal) + 1;

uint8_t handler_of(const StepRecord& r) {
  unsigned kind;
  switch (r.step) {
    case Step::Apply: kind = 0; break;
    case Step::ApplyConstant: kind = 1; break;
    case Step::ApplyInt: kind = 2; break;
    case Step::ApplyReal: kind = 3; break;
    default: return uint8_t(r.step);
  }
  for (unsigned i = 0; i < sizeof KNOWN_OPERATORS; ++i)
    if (KNOWN_OPERATORS[i] == r.code) return uint8_t(PLAIN_HANDLERS + 4 * i + kind);
  return uint8_t(r.step);
}

// The numeric functions whose argument is one numeric factor, by token.
using NumericFunction = Num (*)(Num);
constexpr std::array<NumericFunction, 256> numeric_functions() {
  std::array<NumericFunction, 256> t{};
  t[tok::ABS] = fn_abs;
  t[tok::ACS] = fn_acs;
  t[tok::ASN] = fn_asn;
  t[tok::ATN] = fn_atn;
  t[tok::COS] = fn_cos;
  t[tok::DEG] = fn_deg;
  t[tok::EXP] = fn_exp;
  t[tok::INT] = fn_int;
  t[tok::LN] = fn_ln;
  t[tok::LOG] = fn_log;
  t[tok::RAD] = fn_rad;
  t[tok::SGN] = fn_sgn;
  t[tok::SIN] = fn_sin;
  t[tok::SQR] = fn_sqr;
  t[tok::TAN] = fn_tan;
  return t;
}
constexpr std::array<NumericFunction, 256> NUMERIC_FUNCTIONS = numeric_functions();

constexpr unsigned STEP_CAPACITY = 1u << 16;
// Deeper expressions are left to the evaluator.
constexpr unsigned MAX_DEPTH = 32;
StepRecord g_steps[STEP_CAPACITY];
unsigned g_steps_used = 0;

// A static variable, or a numeric variable that the lookup finds: no string,
// no array, no binary indirection after it. p moves past the name; r is its
// location and a the location's physical address.
bool simple_numeric_variable(uint16_t& p, VarRef& r, uint32_t& a) {
  uint16_t n = p;
  if (!plain_variable_at(n, r)) {
    // Neither a static variable nor a remembered lookup: the full lookup,
    // for a plain name only (nothing in it may be evaluated).
    const uint8_t c = DATA[p];
    if (c >= '@' && c <= 'Z' && DATA[uint16_t(p + 1)] == '%') return false;
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '`')) return false;
    uint16_t q = uint16_t(p + 1);
    while (is_name_char(DATA[q]) && q != p) ++q;
    if (DATA[q] == '$') return false;
    if (DATA[q] == '%') ++q;
    const uint8_t after = DATA[q];
    if (after == '(' || after == '?' || after == '!' || after == '|') return false;
    VarLookup l = get_var_ref(n);
    if (l.result != Lookup::Found || l.ref.indirect || n != q) return false;
    r = l.ref;
  }
  if (r.type != vt::INT && r.type != vt::REAL) return false;
  a = var_phys(r);
  if (r.off > 0xFFFBu || a > MEM_SIZE - 5) return false;
  p = n;
  return true;
}

bool numeric_element(uint16_t& p, uint32_t& arr, uint8_t& type, uint16_t& paren,
                     SimpleSubscript& subscript);

// Decoding reads the text as the evaluator would, without evaluating and
// without raising: anything it is not sure of makes it give up.
struct Decoder {
  bool full = false;
  unsigned depth = 0;      // operands waiting at this point
  unsigned max_depth = 0;
  bool dry = false;  // only finds where the text ends
  // In a dry run: how many steps there would be, and the last one.
  unsigned dry_steps = 0;
  StepRecord last{};

  bool emit(Step s, uint8_t code = 0, uint32_t w = 0, uint8_t e = 0, uint16_t pos = 0) {
    if (s == Step::Push) {
      if (++depth > MAX_DEPTH) return false;
      if (depth > max_depth) max_depth = depth;
    }
    if (dry) {
      ++dry_steps;
      last = StepRecord{s, code, e, pos, w, {}};
      return true;
    }
    if (g_steps_used == STEP_CAPACITY) {
      full = true;
      return false;
    }
    g_steps[g_steps_used++] = StepRecord{s, code, e, pos, w, {}};
    return true;
  }

  // The Apply of an operator whose Push is at push_at; a right operand of one
  // simple step joins the Push and the Apply into one step.
  bool apply(uint8_t code, unsigned push_at) {
    --depth;
    if (dry) return true;
    if (g_steps_used == push_at + 2) {
      StepRecord& operand = g_steps[push_at + 1];
      Step joined = operand.step == Step::Constant ? Step::ApplyConstant
                    : operand.step == Step::IntAt  ? Step::ApplyInt
                    : operand.step == Step::RealAt ? Step::ApplyReal
                                                   : Step::Apply;
      if (joined != Step::Apply) {
        g_steps[push_at] = StepRecord{joined, code, operand.e, 0, operand.w, {}};
        g_steps_used = push_at + 1;
        return true;
      }
    }
    return emit(Step::Apply, code);
  }

  // An array element: the subscripts are read again at every evaluation (by
  // the element lookup), so here they are only followed to find the ")".
  bool element(uint16_t& p) {
    uint32_t arr;
    uint8_t type;
    uint16_t paren;
    SimpleSubscript subscript;
    if (!numeric_element(p, arr, type, paren, subscript)) return false;
    if (!emit(Step::ElementAt, type, arr, 0, paren)) return false;
    if (!dry) g_steps[g_steps_used - 1].subscript = subscript;
    return true;
  }

  static int hex_digit(uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  bool variable(uint16_t& p) {
    const uint8_t c = DATA[p];
    uint16_t q = uint16_t(p + 1);
    while (is_name_char(DATA[q]) && q != p) ++q;
    if (DATA[q] == '%') ++q;
    if (DATA[q] == '(' && c != '@') return element(p);
    VarRef r;
    uint32_t a;
    if (!simple_numeric_variable(p, r, a)) return false;
    return emit(r.type == vt::INT ? Step::IntAt : Step::RealAt, 0, a);
  }

  bool number(uint16_t& p) {
    // Without an exponent and with few digits, reading cannot fail.
    uint16_t q = p;
    while ((DATA[q] >= '0' && DATA[q] <= '9') || DATA[q] == '.') {
      if (++q - p > 30) return false;
    }
    if (DATA[q] == 'E') return false;
    size_t used = 0;
    Num n = read_number(DATA + p, used);
    p = uint16_t(p + used);
    return emit(Step::Constant, 0, n.w, n.e);
  }

  bool factor(uint16_t& p) {
    p = skip_spaces(p);
    const uint8_t c = DATA[p];
    if (c >= 0x80) {
      ++p;
      if (NUMERIC_FUNCTIONS[c]) return emit(Step::Room) && factor(p) && emit(Step::Call, c);
      if (c == tok::NOT) return emit(Step::Room) && factor(p) && emit(Step::Not);
      if (c == tok::TRUE) return emit(Step::Constant, 0, TRUE_NUM.w);
      if (c == tok::FALSE) return emit(Step::Constant, 0, FALSE_NUM.w);
      if (c == tok::PI) {
        const Num pi = fn_pi();
        return emit(Step::Constant, 0, pi.w, pi.e);
      }
      return false;
    }
    switch (c) {
      case '&': {
        ++p;
        int d = hex_digit(DATA[p]);
        if (d < 0) return false;
        uint32_t v = 0;
        do {
          v = (v << 4) | uint32_t(d);
          d = hex_digit(DATA[++p]);
        } while (d >= 0);
        return emit(Step::Constant, 0, v, 0);
      }
      case '-':
        ++p;
        return emit(Step::Room) && factor(p) && emit(Step::Negate);
      case '+':
        ++p;
        return emit(Step::Room) && factor(p);
      case '(':
        ++p;
        if (!emit(Step::Room) || !levels(p, 1)) return false;
        p = skip_spaces(p);
        if (DATA[p] != ')') return false;
        ++p;
        return true;
      case '"': return false;
      default: break;
    }
    if ((c >= '0' && c <= '9') || c == '.') return number(p);
    return variable(p);
  }

  bool levels(uint16_t& p, unsigned min_level) {
    if (!factor(p)) return false;
    unsigned max_level = POWER_LEVEL;
    for (;;) {
      p = skip_spaces(p);
      const uint8_t c = DATA[p];
      const unsigned level = OPERATOR_LEVEL[c];
      if (level < min_level || level > max_level) return true;
      if (level == RELATIONAL_LEVEL) {
        const Relational r = read_relational(p);
        if (r.doubled) return false;
        const uint8_t op = numeric_relational(r.code);
        const unsigned push_at = g_steps_used;
        if (!emit(Step::Push, op) || !levels(p, ADDITION_LEVEL) || !apply(op, push_at))
          return false;
        max_level = RELATIONAL_LEVEL - 1;
        continue;
      }
      ++p;
      const unsigned push_at = g_steps_used;
      if (!emit(Step::Push, c)) return false;
      if (!(level == POWER_LEVEL ? factor(p) : levels(p, level + 1))) return false;
      if (!apply(c, push_at)) return false;
      max_level = level;
    }
  }
};

// A numeric array element whose subscripts decode and that no binary
// indirection follows: the array's value, its type and its "(". p moves
// past the ")".
bool numeric_element(uint16_t& p, uint32_t& arr, uint8_t& type, uint16_t& paren,
                     SimpleSubscript& subscript) {
  if (!find_array_value(p, arr, type, paren)) return false;
  if (type != vt::INT && type != vt::REAL) return false;
  Decoder scan;
  scan.dry = true;
  uint16_t q = paren;
  unsigned subscripts = 0;
  do {
    ++q;
    ++subscripts;
    if (!scan.levels(q, 1)) return false;
    q = skip_spaces(q);
  } while (DATA[q] == ',');
  if (DATA[q] != ')') return false;
  ++q;
  const uint8_t after = DATA[q];
  if (after == '?' || after == '!' || after == '|') return false;
  p = q;
  using S = CompiledExpression::Single;
  subscript = SimpleSubscript{S::No, 0, 0};
  if (subscripts == 1 && scan.dry_steps == 1) {
    const StepRecord& one = scan.last;
    const S kind = one.step == Step::Constant ? S::Constant
                   : one.step == Step::IntAt  ? S::IntAt
                   : one.step == Step::RealAt ? S::RealAt
                                              : S::No;
    subscript = SimpleSubscript{kind, one.e, one.w};
  }
  return true;
}

}  // namespace

const CompiledExpression* decode_expression_at(uint16_t p) {
  // Only the program's own text is decoded, and nothing while FOR or LOCAL
  // frames hold indirect locations.
  if (g_lookup_cache_off || p < ld16(ws::PAGE) || p >= ld16(ws::TOP)) return nullptr;
  CompiledEntry& e = g_compiled[p % COMPILED_ENTRY_COUNT];
  for (int attempt = 0; attempt < 2; ++attempt) {
    const unsigned first = g_steps_used;
    Decoder d;
    uint16_t q = p;
    const bool ok = d.levels(q, 1);
    if (!ok) g_steps_used = first;
    // A Push followed by a simple operand becomes one step.
    unsigned to = first;
    for (unsigned i = first; i < g_steps_used; ++i) {
      StepRecord r = g_steps[i];
      if (r.step == Step::Push && i + 1 < g_steps_used) {
        const StepRecord& o = g_steps[i + 1];
        const Step fused = o.step == Step::Constant ? Step::PushConstant
                           : o.step == Step::IntAt  ? Step::PushInt
                           : o.step == Step::RealAt ? Step::PushReal
                                                    : Step::Push;
        if (fused != Step::Push) {
          r = StepRecord{fused, r.code, o.e, 0, o.w, {}};
          ++i;
        }
      }
      r.handler = handler_of(r);
      g_steps[to++] = r;
    }
    g_steps_used = to;
    if (d.full) {
      // Out of room for steps: a new epoch forgets every decoded form.
      g_steps_used = 0;
      invalidate_lookups();
      continue;
    }
    using S = CompiledExpression::Single;
    CompiledExpression x{};
    x.first = first;
    x.count = uint16_t(g_steps_used - first);
    x.end = q;
    x.depth = uint16_t(d.max_depth);
    x.single = S::No;
    if (ok && (x.count == 1 || x.count == 2)) {
      const StepRecord& one = g_steps[first];
      S a = one.step == Step::Constant  ? S::Constant
            : one.step == Step::IntAt   ? S::IntAt
            : one.step == Step::RealAt  ? S::RealAt
            : one.step == Step::ElementAt ? S::Element
                                        : S::No;
      S b = S::Constant;
      if (x.count == 2) {
        const StepRecord& two = g_steps[first + 1];
        b = two.step == Step::ApplyConstant ? S::Constant
            : two.step == Step::ApplyInt    ? S::IntAt
            : two.step == Step::ApplyReal   ? S::RealAt
                                            : S::No;
        x.op = two.code;
        x.second = b;
        x.second_w = two.w;
        x.second_e = two.e;
      }
      if (a != S::No && b != S::No) {
        x.single = a;
        x.w = one.w;
        x.e = a == S::Element ? one.code : one.e;
        x.paren = one.pos;
        x.subscript = one.subscript;
      }
    }
    e = CompiledEntry{g_lookup_epoch, p, ok, x};
    return ok ? &e.expr : nullptr;
  }
  return nullptr;
}

const DecodedAssignment* decode_assignment_at(uint16_t p) {
  AssignmentEntry& e = g_assignments[p % ASSIGNMENT_ENTRY_COUNT];
  if (g_lookup_cache_off || p < ld16(ws::PAGE) || p >= ld16(ws::TOP)) return nullptr;
  uint16_t q = p;
  DecodedAssignment d{};
  uint32_t a;
  // The target: a plain numeric variable, or a numeric array element.
  uint16_t n = uint16_t(p + 1);
  while (is_name_char(DATA[n]) && n != p) ++n;
  if (DATA[n] == '%') ++n;
  bool ok = DATA[n] == '(' && DATA[p] != '@'
                ? (d.element = numeric_element(q, d.array, d.element_type, d.paren, d.subscript))
                : simple_numeric_variable(q, d.target, a);
  if (ok) {
    q = skip_spaces(q);
    ok = DATA[q] == '=';
    if (ok) {
      const CompiledExpression* x = compiled_expression_at(uint16_t(q + 1));
      ok = x != nullptr;
      if (ok) d.expr = *x;
    }
  }
  d.expression = uint16_t(q + 1);
  if (ok && !d.element) {
    d.target_phys = a;
    const uint32_t text_lo = DATA_BASE + ld16(ws::PAGE), text_hi = DATA_BASE + ld16(ws::TOP);
    d.direct = !d.target.indirect && a + 5 <= MEM_SIZE && (a + 5 <= text_lo || a >= text_hi);
  }
  // Decoding the expression may have started a new epoch.
  e = AssignmentEntry{g_lookup_epoch, p, ok, d};
  return ok ? &e.assignment : nullptr;
}

namespace {

// The steps, in one of two forms: with every room check, or without them when
// one check before the first step has shown that none of them can fail
// (nothing in a decoded expression moves heap_top, and the stack goes no
// deeper than the expression's depth). Pending operands are written to the
// stack as the evaluator writes them; the values come back from a copy kept
// here, since nothing else writes the stack meanwhile.
// (Not vectorised by gcc: the running value stays in general registers.)
#if defined(__GNUC__) && !defined(__clang__)
#define KRY_NOT_VECTORISED [[gnu::optimize("no-tree-slp-vectorize")]]
#else
#define KRY_NOT_VECTORISED
#endif
template <bool CHECKED>
KRY_NOT_VECTORISED Num run_steps_as(const CompiledExpression& c, int64_t lowest) {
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
    if (CHECKED && int64_t(g_stack.sp) < lowest) raise_no_room();
  };
  auto push_waiting = [](Num n, uint8_t op) {
    uint8_t* s;
    if (CHECKED) {
      s = stack_push(6);
    } else {
      g_stack.sp -= 6;
      s = stack_ptr();
    }
    std::memcpy(s, &n.w, 4);
    s[4] = n.e;
    s[5] = op;
  };
  auto constant_operand = [](const StepRecord* s) { return Num{s->w, s->e}; };
  auto int_operand = [](const StepRecord* s) {
    Num b;
    std::memcpy(&b.w, MEM + s->w, 4);
    b.e = 0;
    return b;
  };
  auto real_operand = [](const StepRecord* s) {
    Num b;
    std::memcpy(&b.w, MEM + s->w, 4);
    b.e = MEM[s->w + 4];
    return b;
  };
  Num waiting[MAX_DEPTH];
  unsigned depth = 0;
  Num acc{0, 0};
  const StepRecord* s = g_steps + c.first;
  const StepRecord* const end = s + c.count;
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
  acc = Num{s->w, s->e};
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
  acc = element_number(s->w, s->code, s->pos, s->subscript);
  KRY_NEXT_STEP;
negate:
  acc = negate(acc);
  KRY_NEXT_STEP;
not_step:
  acc = int_num(~real_to_int(acc));
  KRY_NEXT_STEP;
call:
  acc = NUMERIC_FUNCTIONS[s->code](acc);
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
  stack_drop(6);                                          \
  acc = APPLY(waiting[--depth], acc);                     \
  KRY_NEXT_STEP;                                          \
  NAME##_constant:                                        \
  push_waiting(acc, uint8_t(CODE));                       \
  room();                                                 \
  stack_drop(6);                                          \
  acc = APPLY(acc, constant_operand(s));                  \
  KRY_NEXT_STEP;                                          \
  NAME##_int:                                             \
  push_waiting(acc, uint8_t(CODE));                       \
  room();                                                 \
  stack_drop(6);                                          \
  acc = APPLY(acc, int_operand(s));                       \
  KRY_NEXT_STEP;                                          \
  NAME##_real:                                            \
  push_waiting(acc, uint8_t(CODE));                       \
  room();                                                 \
  stack_drop(6);                                          \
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

Num run_element_form(const CompiledExpression& c, uint16_t& p) {
  const unsigned op = c.op;
  uint32_t a_phys;
  Num a;
  // When there is room with the operand pushed, each of the room checks on
  // the way (the element, its subscript, the operand) passes.
  if (room_below(op ? 6 : 0) && simple_element_address<false>(c.w, c.e, c.subscript, a_phys) &&
      a_phys <= MEM_SIZE - 5) {
    std::memcpy(&a.w, MEM + a_phys, 4);
    a.e = c.e == vt::REAL ? MEM[a_phys + 4] : uint8_t(0);
    if (op) {
      write_waiting(a, op);
      a = apply_operator(op, a, simple_operand(c.second, c.second_w, c.second_e));
    }
    p = c.end;
    return a;
  }
  check_room();
  a = element_number(c.w, c.e, c.paren, c.subscript);
  if (op) {
    push_number(a, uint8_t(op));
    check_room();
    stack_drop(6);
    a = apply_operator(op, a, simple_operand(c.second, c.second_w, c.second_e));
  }
  p = c.end;
  return a;
}

Num run_steps(const CompiledExpression& c, uint16_t& p) {
  const int64_t lowest =
      (int64_t(ld16(ws::HEAP_TOP)) - DATA_SEG) * 16 + 506 - int64_t(g_stack.base);
  p = c.end;
  if (int64_t(g_stack.sp) - 6 * int64_t(c.depth) >= lowest) return run_steps_as<false>(c, lowest);
  return run_steps_as<true>(c, lowest);
}

}  // namespace kry
