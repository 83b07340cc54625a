// Errors and the ways out of a run. A raised error is one C++ exception type;
// the statement loop that owns the level the stack is cut to catches it.
#pragma once
#include <cstdint>

#include "basic/runtime/module_code.h"

namespace kry {

// Error numbers of the message table.
namespace err {
constexpr uint8_t NO_ROOM = 0, OUT_OF_RANGE = 1, SIZE_NEEDED = 2, MULTIPLE_LABEL = 3,
                  MISTAKE = 4, MISSING_COMMA = 5, TYPE_MISMATCH = 6, NO_FN = 7,
                  MISSING_QUOTE = 9, BAD_DIM = 10, DIM_SPACE = 11, NOT_LOCAL = 12, NO_PROC = 13,
                  ARRAY = 14, SUBSCRIPT = 15, SYNTAX = 16, ESCAPE = 17, DIVISION_BY_ZERO = 18,
                  STRING_TOO_LONG = 19, TOO_BIG = 20, NEGATIVE_ROOT = 21, LOG_RANGE = 22,
                  ACCURACY_LOST = 23, EXP_RANGE = 24, BAD_MODE = 25, NO_SUCH_VARIABLE = 26,
                  MISSING_BRACKET = 27, BAD_HEX = 28, NO_SUCH_FN_PROC = 29, BAD_CALL = 30,
                  ARGUMENTS = 31, NO_FOR = 32, CANT_MATCH_FOR = 33, FOR_VARIABLE = 34, NO_TO = 36,
                  NO_GOSUB = 38, ON_SYNTAX = 39, ON_RANGE = 40, NO_SUCH_LINE = 41,
                  OUT_OF_DATA = 42, NO_REPEAT = 43, MISSING_HASH = 45;
}  // namespace err

struct BasicError {
  uint8_t number;
  uint16_t message;  // offset of the text in the module code segment
};

// RUN and CHAIN start a new run at the outermost statement loop.
struct NewRun {};

// Raise error n with text n of the message table. Never returns.
[[noreturn]] void raise_error(uint8_t n);
// Raise error n with a text stored in the module code segment.
[[noreturn]] void raise_error_text(uint8_t n, uint16_t code_offset);
[[noreturn]] void raise_error_text(OwnText t);

// A part of the system that a later build step provides: a clear message on
// standard error and exit code 255, never a fake result.
[[noreturn]] void not_yet(const char* what);

}  // namespace kry
