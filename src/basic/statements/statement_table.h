// Statement dispatch: one handler per statement token &C6 to &FF, and the
// handlers for statements that begin with another byte.
#pragma once
#include <array>
#include <cstdint>

#include "basic/runtime/main_loop.h"

namespace kry {

constexpr uint8_t FIRST_STATEMENT_TOKEN = 0xC6;
constexpr unsigned STATEMENT_COUNT = 0x100 - FIRST_STATEMENT_TOKEN;
extern const std::array<StatementHandler, STATEMENT_COUNT> STATEMENT_TABLE;
// By the statement's first byte (spaces, ":" and CR are the loop's; "=" ends
// a function): each handler takes the position of that byte.
extern const std::array<StatementHandler, 256> STATEMENT_DISPATCH;

// "*": the rest of the line goes to the OS-command vector.
uint16_t stmt_star(uint16_t p);
// "[": an assembly section.
uint16_t stmt_assembly(uint16_t p);
// "=": return from a function. Returns true when this loop's FRAME_FN was
// reached and the function's value is ready for the caller.
bool stmt_fn_return(uint16_t p);

}  // namespace kry
