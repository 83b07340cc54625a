// Evaluator and variable routines not built yet: "Syntax error" for the
// statements and factors that need them. Each leaves this file when written.
#include "core/errors.h"
#include "core/statement_table.h"
#include "values/assignment.h"
#include "values/evaluator.h"
#include "values/variables.h"

namespace kry {

// Each routine here passes straight to raise_error, which must not return: those with a result
// have no return statement, so coming back would run off their end. The arguments are unnamed and
// unread, so a text position passed by reference stays where the caller left it.
uint16_t stmt_assignment(uint16_t) { raise_error(err::SYNTAX); }
uint16_t stmt_let(uint16_t) { raise_error(err::SYNTAX); }
uint16_t stmt_dim(uint16_t) { raise_error(err::SYNTAX); }

Value eval_expr(uint16_t&) { raise_error(err::SYNTAX); }
Num eval_number(uint16_t&) { raise_error(err::SYNTAX); }
// RND followed by "(" steps past the bracket before calling this, so p is already one character on
// when the error is raised.
int32_t eval_integer(uint16_t&) { raise_error(err::SYNTAX); }
StringRef eval_string(uint16_t&) { raise_error(err::SYNTAX); }
Value eval_factor(uint16_t&) { raise_error(err::SYNTAX); }
int32_t eval_integer_factor(uint16_t&) { raise_error(err::SYNTAX); }
void check_comma(uint16_t&) { raise_error(err::SYNTAX); }
void check_bracket(uint16_t&) { raise_error(err::SYNTAX); }
int32_t eval_channel(uint16_t&) { raise_error(err::SYNTAX); }
// EVAL calls this before it pushes and overwrites the line buffer, so the error comes while that
// text is still in place.
void string_to_accumulator(StringRef) { raise_error(err::SYNTAX); }

VarLookup get_var_ref(uint16_t&) { raise_error(err::SYNTAX); }
VarRef get_or_create_var(uint16_t&) { raise_error(err::SYNTAX); }
VarRef create_var(uint16_t&, uint16_t) { raise_error(err::SYNTAX); }
VarLookup find_definition(uint16_t, uint16_t&) { raise_error(err::SYNTAX); }
Value load_value(VarRef) { raise_error(err::SYNTAX); }
void store_number(VarRef, Num) { raise_error(err::SYNTAX); }
void store_string(VarRef, StringRef) { raise_error(err::SYNTAX); }

}  // namespace kry
