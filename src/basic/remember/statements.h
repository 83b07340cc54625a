// Remembered statements: what an assignment, a call, a LOCAL list, an IF
// and a jump worked out from their text, each at the text position where
// the statement's reading began. (An UNTIL's condition is a remembered
// expression of its own.) Entries follow the rules of
// remember.h; the statements that use them check them in Check mode.
#pragma once
#include <cstdint>

#include "basic/remember/expressions.h"
#include "basic/remember/remember.h"
#include "basic/values/value.h"

namespace kry {

// At the target of `var = expr`: a plain numeric variable or a numeric
// array element, and the numeric expression after "=".
struct RememberedAssignment {
  bool usable;    // false: the assignment is of another kind
  bool element;
  // A plain variable outside the program text, stored into directly (an
  // integer target only when the value is an integer).
  bool direct;
  VarRef target;
  uint32_t target_phys;
  RememberedElement target_element;
  uint16_t expression;  // text position after "="
  RememberedExpression expr;
};
inline remember::Table<RememberedAssignment, 1024> g_remembered_assignments;

// At the text position just after PROC or FN: the definition, its formals
// and the call's arguments. Running it does what the full call does,
// without reading the names again.
constexpr unsigned MAX_REMEMBERED_PARAMETERS = 6;
constexpr unsigned MAX_REMEMBERED_ARGUMENTS = 3;
struct RememberedCall {
  uint16_t frame_kind;    // PROC or FN
  uint16_t after;         // text position after the name and arguments
  uint16_t body_start;    // where the body's statements start
  uint8_t count;          // parameters
  bool numeric;           // every formal a numeric variable reached without indirection
  VarRef formals[MAX_REMEMBERED_PARAMETERS];
  uint16_t formal_text[MAX_REMEMBERED_PARAMETERS];  // each formal in the DEF line
  uint16_t arguments[MAX_REMEMBERED_PARAMETERS];    // each argument in the call
  // For numeric formals: how many of the first arguments are remembered
  // expressions, and those expressions (the rest are looked for as they come).
  uint8_t remembered_arguments;
  RememberedExpression argument[MAX_REMEMBERED_ARGUMENTS];
};
inline remember::Table<RememberedCall, 256> g_remembered_calls;

// After LOCAL: a list of numeric variables reached without indirection.
constexpr unsigned MAX_REMEMBERED_LOCALS = 8;
struct RememberedLocal {
  uint16_t end;  // where the statement ends
  uint8_t count;
  VarRef vars[MAX_REMEMBERED_LOCALS];
  uint16_t names[MAX_REMEMBERED_LOCALS];  // each name's text position
};
inline remember::Table<RememberedLocal, 128> g_remembered_locals;

// At an IF's condition: the condition, and the places the text gives for
// each outcome.
struct RememberedIf {
  bool then;           // THEN follows the condition
  uint16_t after;      // after the condition and the spaces after it
  uint16_t then_part;  // after THEN and its spaces
  uint16_t otherwise;  // the ELSE token, or the line's CR
  bool plain_then;     // no line number after THEN
  bool plain_else;     // no ELSE: a false condition goes to the next line
  RememberedExpression condition;
};
inline remember::Table<RememberedIf, 512> g_remembered_ifs;

// At a jump's line-number argument: the number it gave and the line's place.
struct RememberedJump {
  uint16_t number;
  uint16_t line;  // the line's length byte
};
inline remember::Table<RememberedJump, 256> g_remembered_jumps;

}  // namespace kry
