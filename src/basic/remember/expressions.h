// Numeric expressions remembered as steps. The first evaluation of an
// expression of numbers, numeric variables, array elements, operators and
// the numeric functions of one factor at a place in the program walks the
// expression grammar once more and records a short list of steps; later
// evaluations run the steps. The steps do what the evaluator does, in its
// order: the room check before every factor, the waiting left operands on the
// BASIC stack, the same operator routines. Entries follow the rules of
// remember.h.
#pragma once
#include <cstdint>

#include "basic/numbers/real_arith.h"
#include "basic/remember/remember.h"
#include "basic/runtime/basic_stack.h"
#include "basic/values/pending_operands.h"
#include "basic/variables/variables.h"

namespace kry {

// An operand that needs no steps: a constant, or a plain integer or real
// variable at a physical address; or (as the first operand of a short form)
// an array element.
enum class OperandKind : uint8_t { None, Constant, IntAt, RealAt, Element };

struct SimpleOperand {
  OperandKind kind;
  uint8_t exponent;  // a constant's E
  uint32_t value;    // a constant's W, or a variable's physical address
};

// A numeric array element as remembered: the array's value (its dimension
// count), the element type, the text position of its "(", and its
// subscript when that is one simple operand of a one-dimensional array.
struct RememberedElement {
  uint32_t array;
  uint8_t type;
  uint16_t paren;
  SimpleOperand subscript;  // kind None: the subscripts are read from the text
};

struct RememberedExpression {
  uint32_t first_step;
  uint16_t step_count;
  uint16_t end;    // text position after the expression
  uint16_t depth;  // most operands waiting on the stack at once
  // A short form, run without steps: one operand, or two joined by one
  // operator (the second not an element). Kind None: the steps run.
  OperandKind short_form;
  SimpleOperand left;         // the first operand when it is not an element
  RememberedElement element;  // the first operand when it is
  uint32_t op;                // 0, or the operator before the second operand
  SimpleOperand right;
};

struct ExpressionEntry {
  bool usable;  // false: the expression is not one that steps can run
  RememberedExpression expr;
};
inline remember::Table<ExpressionEntry, 4096> g_remembered_expressions;

// Makes the remembered expression at p (or the note that it has none).
const RememberedExpression* remember_expression_at(uint16_t p);

// The remembered expression at p, made now if p has not been seen in this
// epoch; null when the expression holds anything else (strings, FN, most
// functions, indirection) or p may not be remembered.
inline const RememberedExpression* remembered_expression_at(uint16_t p) {
  if (const ExpressionEntry* e = g_remembered_expressions.find(p)) return e->usable ? &e->expr : nullptr;
  return remember_expression_at(p);
}

// Runs a remembered expression; p is set to the position after it. In Check
// mode the expression is also evaluated plainly and the two must agree.
Num run_remembered_checked(const RememberedExpression& c, uint16_t& p);
inline Num run_remembered(const RememberedExpression& c, uint16_t& p);

// A static variable, or a numeric variable that the lookup finds, found
// without evaluating anything: no string, no array, no binary indirection
// after it, its five bytes inside the array. p moves past the name; a is the
// location's physical address.
bool simple_numeric_variable(uint16_t& p, VarRef& r, uint32_t& a);

// A numeric element whose subscripts the steps can read, found at p
// without evaluating anything: p moves past the ")". False, p unmoved, for
// anything else.
bool remembered_element_at(uint16_t& p, RememberedElement& out);

// ---- Running --------------------------------------------------------------

// A variable's place lies inside the array (simple_numeric_variable made sure).
inline Num variable_operand(uint32_t a, bool real) {
  const Block b = block_at(a);
  return Num{b.get32(0), real ? b.get8(4) : 0u};
}
inline Num simple_operand(const SimpleOperand& o) {
  if (o.kind == OperandKind::Constant) return Num{o.value, o.exponent};
  return variable_operand(o.value, o.kind == OperandKind::RealAt);
}

// The physical address of an element with a simple subscript, located as
// the element lookup locates it (its room check, its "Subscript" error);
// false when the element is not of that kind. (ROOM false: the caller has
// shown that the room check passes.)
template <bool ROOM = true>
inline bool simple_element_address(const RememberedElement& e, uint32_t& phys) {
  if (e.subscript.kind == OperandKind::None || rd8(e.array) != 1) return false;
  if (ROOM) check_room();
  const int32_t i = real_to_int(simple_operand(e.subscript));
  const uint16_t w = rd16(e.array + 1);
  const uint32_t size = w == 0 ? 0x10000u : w;
  if (i < 0 || uint32_t(i) >= size) raise_error(err::SUBSCRIPT);
  phys = (e.array + 3 + uint32_t(i) * (e.type == VT_REAL ? 5u : 4u)) & MEM_MASK;
  return true;
}

// The element's location; a simple subscript is not read from the text again.
inline VarRef element_location(const RememberedElement& e) {
  uint32_t a;
  if (simple_element_address(e, a)) return ref_at_phys(a, e.type);
  uint16_t q = e.paren;
  return locate_element(e.array, e.type, q);
}

inline Num element_number(const RememberedElement& e) {
  uint32_t a;
  if (simple_element_address(e, a)) return load_number_at(a, e.type);
  return load_value(element_location(e)).num;
}

// The operator of a two-operand short form applied to a and the second
// operand: integer addition and subtraction that stay in range inline,
// everything else through the table.
inline Num apply_right(const RememberedExpression& c, Num a) {
  const Num b = simple_operand(c.right);
  int32_t r;
  if ((a.e | b.e) == 0) {
    if (c.op == opcode::ADD && !__builtin_add_overflow(int32_t(a.w), int32_t(b.w), &r))
      return Num{uint32_t(r), 0};
    if (c.op == opcode::SUB && !__builtin_sub_overflow(int32_t(a.w), int32_t(b.w), &r))
      return Num{uint32_t(r), 0};
  }
  return apply_operator(c.op, a, b);
}

Num run_steps(const RememberedExpression& c, uint16_t& p);
Num run_element_form(const RememberedExpression& c, uint16_t& p);

inline Num run_remembered_unchecked(const RememberedExpression& c, uint16_t& p) {
  if (c.short_form == OperandKind::None) return run_steps(c, p);
  if (c.short_form == OperandKind::Element) return run_element_form(c, p);
  Num a = simple_operand(c.left);
  if (!c.op) {
    check_room();
  } else {
    // The steps' actions: the room check, the left operand waiting on the
    // stack, the right factor's room check, the operand popped, the
    // operator. When there is room with the operand pushed, there was room
    // before, so both checks are one.
    if (room_below(WAITING_NUMBER_SIZE)) {
      write_waiting_number(below_stack_top(WAITING_NUMBER_SIZE), a, c.op);
    } else {
      check_room();
      push_number(a, c.op);
      check_room();
      stack_drop(WAITING_NUMBER_SIZE);
    }
    a = apply_right(c, a);
  }
  p = c.end;
  return a;
}

inline Num run_remembered(const RememberedExpression& c, uint16_t& p) {
  if (remember::checking()) [[unlikely]]
    return run_remembered_checked(c, p);
  return run_remembered_unchecked(c, p);
}

}  // namespace kry
