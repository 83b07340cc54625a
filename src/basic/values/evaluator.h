// The expression evaluator over tokenised text in place: the grammar of
// values/grammar.h walked with actions that compute. Every routine leaves p
// on the first character it did not use.
#pragma once
#include <cstdint>

#include "basic/values/value.h"

namespace kry {

Value eval_expr(uint16_t& p);
Num eval_number(uint16_t& p);      // "Type mismatch" for a string
int32_t eval_integer(uint16_t& p); // eval_number, then real_to_int
StringRef eval_string(uint16_t& p);// "Type mismatch" for a number
Value eval_factor(uint16_t& p);
int32_t eval_integer_factor(uint16_t& p);
Num eval_number_factor(uint16_t& p);      // one factor, "Type mismatch" for a string
StringRef eval_string_factor(uint16_t& p);// one factor, "Type mismatch" for a number

// Skip spaces, require "," ("Missing ,") or ")" ("Missing )").
void check_comma(uint16_t& p);
void check_bracket(uint16_t& p);
// Skip spaces, require "#" ("Missing #"), then an integer factor.
int32_t eval_channel(uint16_t& p);

// Copies a string to the start of the string_accumulator and stores a CR
// after it (the form in which strings are handed on as terminated text).
void string_to_accumulator(StringRef s);
// VAL of the CR-terminated text at q: spaces, a sign, a decimal number;
// 0 for text that is not a number.
Num val_of_text(uint16_t q);

}  // namespace kry
