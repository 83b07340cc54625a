// LET and implied assignment. The target is located before the value is
// evaluated; `var = expr` with a numeric target and a remembered expression
// is remembered whole.
#include "basic/statements/assignment.h"

#include "basic/program/char_class.h"
#include "basic/remember/statements.h"
#include "basic/runtime/main_loop.h"
#include "basic/values/evaluator.h"
#include "basic/variables/variables.h"

namespace kry {

namespace {

// Works out the assignment at p: its target (a plain numeric variable or a
// numeric array element, found without evaluating anything) and a
// remembered expression after "=".
RememberedAssignment read_assignment(uint16_t p) {
  RememberedAssignment d{};
  uint16_t q = p;
  uint16_t n = uint16_t(p + 1);
  while (is_name_char(DATA[n]) && n != p) ++n;
  if (DATA[n] == '%') ++n;
  bool ok;
  if (DATA[n] == '(' && DATA[p] != '@') {
    d.element = true;
    ok = remembered_element_at(q, d.target_element);
  } else {
    ok = simple_numeric_variable(q, d.target, d.target_phys);
  }
  if (ok) {
    q = skip_spaces(q);
    ok = DATA[q] == '=';
    if (ok) {
      const RememberedExpression* x = remembered_expression_at(uint16_t(q + 1));
      ok = x != nullptr;
      if (ok) d.expr = *x;
    }
  }
  d.expression = uint16_t(q + 1);
  if (ok && !d.element) d.direct = !in_program_text(d.target_phys, 5);
  d.usable = ok;
  return d;
}

const RememberedAssignment* remembered_assignment_at(uint16_t p) {
  if (const RememberedAssignment* a = g_remembered_assignments.find(p)) return a->usable ? a : nullptr;
  const remember::Making m = remember::begin(p);
  if (!m.allowed()) return nullptr;
  const RememberedAssignment* a = g_remembered_assignments.keep(m, read_assignment(p));
  return a && a->usable ? a : nullptr;
}

// The target the text names now is the remembered one, and "=" follows it
// where the expression was remembered to start.
bool target_agrees(uint16_t p, uint16_t expression, uint32_t target, uint8_t type) {
  uint16_t t = p;
  const VarLookup l = get_var_ref(t);
  t = skip_spaces(t);
  return l.result == Lookup::Found && var_phys(l.ref) == target && l.ref.type == type &&
         DATA[t] == '=' && uint16_t(t + 1) == expression;
}
inline void check_target(uint16_t p, const RememberedAssignment& a, VarRef target) {
  remember::verify(remember::Kind::Assignment, p, "its target", target_agrees, p, a.expression,
                   var_phys(target), target.type);
}

// Stores a number into the plain numeric variable at physical address phys,
// outside the program text: the bytes directly, or (an integer variable and
// a real value) through the store rules.
inline void store_direct(uint32_t phys, uint8_t type, Num n) {
  const Block b = block_at(phys);  // inside the array: simple_numeric_variable made sure
  if (type == VT_REAL) {
    b.set32(0, n.w);
    b.set8(4, uint8_t(n.e));
  } else if (n.e == 0) {
    b.set32(0, n.w);
  } else {
    store_number(ref_at_phys(phys, type), n);
  }
}

// A remembered assignment whose target is not stored directly.
[[gnu::noinline]] uint16_t assign_remembered_target(uint16_t p, const RememberedAssignment& a) {
  uint16_t q = a.expression;
  // The target is located first: an element's subscripts are read now.
  VarRef target = a.target;
  if (a.element) {
    const uint32_t stamp = g_remembered_assignments.stamp();
    target = element_location(a.target_element);
    if (!remember::holds(stamp)) {
      // Reading the subscripts forgot what was remembered: the expression
      // is looked for again, or evaluated plainly.
      if (const RememberedExpression* c = remembered_expression_at(q))
        store_number(target, run_remembered(*c, q));
      else
        store_number(target, eval_number(q));
      return q;
    }
  }
  check_target(p, a, target);
  store_number(target, run_remembered(a.expr, q));
  return q;
}

// Every assignment that is not remembered.
[[gnu::noinline]] uint16_t assign_plainly(uint16_t p) {
  // The target (subscripts and addresses included) is located before the
  // right-hand side is evaluated.
  VarRef target = get_or_create_var(p);
  p = expect_equals(p);
  if (is_string_type(target.type))
    store_string(target, eval_string(p));
  else
    store_number(target, eval_number(p));
  return p;
}

// The assignment at p: a remembered one to a plain variable or to an
// element with a simple subscript on the short path, everything else out of
// its way.
KRY_ALWAYS_INLINE inline uint16_t assign(uint16_t p) {
  const RememberedAssignment* a = remembered_assignment_at(p);
  if (!a) return assign_plainly(p);
  uint16_t q = a->expression;
  if (a->direct) {
    check_target(p, *a, a->target);
    const Num n = run_remembered(a->expr, q);
    store_direct(a->target_phys, a->target.type, n);
    return q;
  }
  // An element with a simple subscript is located first; nothing on the
  // way can forget what is remembered.
  uint32_t phys;
  if (a->element && simple_element_address(a->target_element, phys)) {
    check_target(p, *a, ref_at_phys(phys, a->target_element.type));
    const Num n = run_remembered(a->expr, q);
    store_number_at(uint16_t(phys & 15), uint16_t(phys >> 4), a->target_element.type, false, n);
    return q;
  }
  return assign_remembered_target(p, *a);
}

}  // namespace

uint16_t stmt_let(uint16_t p) { return assign(p); }
uint16_t stmt_assignment(uint16_t p) { return assign(p); }

}  // namespace kry
