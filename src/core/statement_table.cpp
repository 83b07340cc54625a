// The statement table. Statements whose handlers are not built yet raise
// "Syntax error", as the editing commands always do.
#include "core/statement_table.h"

#include "core/errors.h"
#include "core/tokens.h"

namespace kry {
namespace {

uint16_t stmt_syntax_error(uint16_t) { raise_error(err::SYNTAX); }
uint16_t stmt_skip_line(uint16_t p) { return skip_line(p); }
uint16_t stmt_end(uint16_t) { do_end(); }
uint16_t stmt_stop(uint16_t) { do_stop(); }

constexpr StatementHandler build_table_entry(uint8_t t) {
  switch (t) {
    case tok::DATA:
    case tok::DEF:
    case tok::REM: return stmt_skip_line;
    case tok::END: return stmt_end;
    case tok::STOP: return stmt_stop;
    default: return stmt_syntax_error;  // AUTO..SAVE, and statements not built yet
  }
}

constexpr std::array<StatementHandler, STATEMENT_COUNT> build_table() {
  std::array<StatementHandler, STATEMENT_COUNT> t{};
  for (unsigned i = 0; i < STATEMENT_COUNT; ++i)
    t[i] = build_table_entry(uint8_t(FIRST_STATEMENT_TOKEN + i));
  return t;
}

}  // namespace

const std::array<StatementHandler, STATEMENT_COUNT> STATEMENT_TABLE = build_table();

uint16_t stmt_star(uint16_t) { not_yet("star commands"); }
uint16_t stmt_assembly(uint16_t) { raise_error(err::SYNTAX); }
uint16_t stmt_assignment(uint16_t) { raise_error(err::SYNTAX); }
bool stmt_fn_return(uint16_t) { raise_error(err::SYNTAX); }

}  // namespace kry
