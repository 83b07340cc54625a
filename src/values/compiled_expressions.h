// Numeric expressions remembered in decoded form. The first evaluation of an
// expression of numbers, numeric variables and operators at a place in the
// program decodes it into a short list of steps; later evaluations run the
// steps. The steps do what the evaluator does, in its order: the room check
// before every factor, the pending left operands on the BASIC stack, the
// same operator routines. The decoded form is dropped with every lookup
// epoch (CLEAR, a new record, a store that may change text or records).
#pragma once
#include <cstdint>
#include <cstring>

#include "core/basic_stack.h"
#include "values/number.h"
#include "values/operator_levels.h"
#include "values/variables.h"

namespace kry {

// What a one-step operand is: not one (No), a constant, a plain integer or
// real variable, or (first operand only) an array element.
enum class SingleKind : uint8_t { No, Constant, IntAt, RealAt, Element };

// The subscript of a one-dimensional array element when it is one constant
// or variable (kind No otherwise).
struct SimpleSubscript {
  SingleKind kind;
  uint8_t e;
  uint32_t w;
};

struct CompiledExpression {
  using Single = SingleKind;
  uint32_t first;  // index of the first step
  uint16_t count;  // number of steps
  uint16_t end;    // text position after the expression
  uint16_t depth;  // most operands waiting on the stack at once
  // An expression of one constant, variable or element, or of two joined by
  // one operator (the second not an element), is run without its steps.
  Single single;
  uint8_t e;       // the constant's exponent; an element's type
  uint32_t w;      // the constant's word, the variable's physical address, the array
  uint32_t op;     // 0, or the operator joining the second operand
  Single second;
  uint8_t second_e;
  uint32_t second_w;
  uint16_t paren;               // an element's "("
  SimpleSubscript subscript;    // an element's subscript
};

struct CompiledEntry {
  uint32_t epoch;
  uint16_t key;  // text position of the expression
  bool decoded;  // false: the expression is not one that decodes
  CompiledExpression expr;
};
constexpr unsigned COMPILED_ENTRY_COUNT = 4096;
inline CompiledEntry g_compiled[COMPILED_ENTRY_COUNT];

// Decodes the expression at p and remembers the outcome.
const CompiledExpression* decode_expression_at(uint16_t p);

// The decoded form of the expression at p, decoding it if it has not been
// seen in this epoch; null when it holds anything but numbers, numeric
// variables, array elements and operators (strings, functions, indirection).
inline const CompiledExpression* compiled_expression_at(uint16_t p) {
  const CompiledEntry& e = g_compiled[p % COMPILED_ENTRY_COUNT];
  if (e.key == p && e.epoch == g_lookup_epoch) return e.decoded ? &e.expr : nullptr;
  return decode_expression_at(p);
}

// An assignment of a numeric expression that decodes to a plain numeric
// variable or a numeric array element: the target (for an element, the
// array, whose subscripts are read when the statement runs), and the
// position of the expression after "=".
struct DecodedAssignment {
  VarRef target;
  uint16_t expression;
  bool element;
  // The target is a plain variable outside the program text, stored into
  // directly (an integer target only when the value is an integer).
  bool direct;
  uint8_t element_type;
  uint16_t paren;
  uint32_t array;
  uint32_t target_phys;
  SimpleSubscript subscript;
  CompiledExpression expr;  // the expression's decoded form, of the same epoch
};
struct AssignmentEntry {
  uint32_t epoch;
  uint16_t key;  // text position of the target
  bool decoded;
  DecodedAssignment assignment;
};
constexpr unsigned ASSIGNMENT_ENTRY_COUNT = 1024;
inline AssignmentEntry g_assignments[ASSIGNMENT_ENTRY_COUNT];

const DecodedAssignment* decode_assignment_at(uint16_t p);
inline const DecodedAssignment* decoded_assignment_at(uint16_t p) {
  const AssignmentEntry& e = g_assignments[p % ASSIGNMENT_ENTRY_COUNT];
  if (e.key == p && e.epoch == g_lookup_epoch) return e.decoded ? &e.assignment : nullptr;
  return decode_assignment_at(p);
}

// Whether the room check passes with the stack n bytes deeper than now.
inline bool room_below(uint32_t n) {
  const int64_t low = int64_t(stack_addr()) - int64_t(n) - 506;
  return g_stack.sp > n && low >= 0 && uint32_t(DATA_SEG) + uint32_t(low >> 4) >= ld16(ws::HEAP_TOP);
}

// Writes the bytes that push_number(a, op) and the drop after it leave
// below the stack top, without moving it (the room is known to be there).
inline void write_waiting(Num a, unsigned op) {
  uint8_t* w = stack_ptr() - 6;
  std::memcpy(w, &a.w, 4);
  w[4] = uint8_t(a.e);
  w[5] = uint8_t(op);
}

// Runs the steps; p is set to the position after the expression.
Num run_steps(const CompiledExpression& c, uint16_t& p);
inline Num simple_operand(CompiledExpression::Single kind, uint32_t w, uint8_t e) {
  if (kind == CompiledExpression::Single::Constant) return Num{w, e};
  Num n;
  std::memcpy(&n.w, MEM + w, 4);
  n.e = kind == CompiledExpression::Single::RealAt ? MEM[w + 4] : uint8_t(0);
  return n;
}

// The physical address of an element of a one-dimensional array with a
// simple subscript, located as element_at locates it (its room check, its
// "Subscript" error); false when the element is not of that kind.
// (ROOM false: the caller has shown that the room check passes.)
template <bool ROOM = true>
inline bool simple_element_address(uint32_t arr, uint8_t type, const SimpleSubscript& s, uint32_t& phys) {
  if (s.kind == CompiledExpression::Single::No || MEM[arr & MEM_MASK] != 1) return false;
  if (ROOM) check_room();
  const int32_t i = real_to_int(simple_operand(s.kind, s.w, s.e));
  const uint16_t w = uint16_t(MEM[(arr + 1) & MEM_MASK] | (MEM[(arr + 2) & MEM_MASK] << 8));
  const uint32_t size = w == 0 ? 0x10000u : w;
  if (i < 0 || uint32_t(i) >= size) raise_error(err::SUBSCRIPT);
  phys = (arr + 3 + uint32_t(i) * (type == vt::REAL ? 5u : 4u)) & MEM_MASK;
  return true;
}

// An array element located as the element lookup does; a one-dimensional
// array with a simple subscript without reading the subscript's text again
// (its room check and value are what its decoded form gives).
inline VarRef element_at(uint32_t arr, uint8_t type, uint16_t paren, const SimpleSubscript& s) {
  uint32_t a;
  if (simple_element_address(arr, type, s, a)) return VarRef{uint16_t(a & 15), uint16_t(a >> 4), type};
  uint16_t q = paren;
  return locate_element(arr, type, q);
}

// The value of an array element located as element_at locates it.
inline Num element_number(uint32_t arr, uint8_t type, uint16_t paren, const SimpleSubscript& s) {
  uint32_t a;
  if (simple_element_address(arr, type, s, a) && a <= MEM_SIZE - 5) {
    Num n;
    std::memcpy(&n.w, MEM + a, 4);
    n.e = type == vt::REAL ? MEM[a + 4] : uint8_t(0);
    return n;
  }
  return load_value(element_at(arr, type, paren, s)).num;
}

// The operator of a two-operand form applied to a and the second operand:
// integer addition and subtraction that stay in range as the integer slots
// compute them, everything else through the table. (An element's form, mostly
// compared, goes straight to the table.)
inline Num apply_second(const CompiledExpression& c, Num a) {
  const Num b = simple_operand(c.second, c.second_w, c.second_e);
  int32_t r;
  if ((a.e | b.e) == 0) {
    if (c.op == opcode::ADD && !__builtin_add_overflow(int32_t(a.w), int32_t(b.w), &r))
      return Num{uint32_t(r), 0};
    if (c.op == opcode::SUB && !__builtin_sub_overflow(int32_t(a.w), int32_t(b.w), &r))
      return Num{uint32_t(r), 0};
  }
  return apply_operator(c.op, a, b);
}

// The one- or two-operand form whose first operand is an element.
Num run_element_form(const CompiledExpression& c, uint16_t& p);

inline Num run_compiled(const CompiledExpression& c, uint16_t& p) {
  if (c.single == CompiledExpression::Single::No) return run_steps(c, p);
  if (c.single == CompiledExpression::Single::Element) return run_element_form(c, p);
  Num a = simple_operand(c.single, c.w, c.e);
  if (!c.op) {
    check_room();
  } else {
    // The steps' actions: the room check, the left operand waiting on the
    // stack, the right factor's room check, the operand popped, the
    // operator. When there is room with the operand pushed, there was room
    // before, so both checks are one.
    const unsigned op = c.op;
    if (room_below(6)) {
      write_waiting(a, op);
    } else {
      check_room();
      push_number(a, uint8_t(op));
      check_room();
      stack_drop(6);
    }
    a = apply_second(c, a);
  }
  p = c.end;
  return a;
}

}  // namespace kry
