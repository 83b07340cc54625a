// Statements whose handlers are not built yet raise "Syntax error". Each
// entry leaves this file when its handler is written.
#include "core/errors.h"
#include "core/statement_table.h"
#include "statements/statements.h"

namespace kry {

#define NOT_BUILT(name) \
  uint16_t name(uint16_t) { raise_error(err::SYNTAX); }
NOT_BUILT(stmt_for)
NOT_BUILT(stmt_next)
NOT_BUILT(stmt_repeat)
NOT_BUILT(stmt_until)
NOT_BUILT(stmt_goto)
NOT_BUILT(stmt_gosub)
NOT_BUILT(stmt_return)
NOT_BUILT(stmt_on)
NOT_BUILT(stmt_if)
NOT_BUILT(stmt_proc)
NOT_BUILT(stmt_endproc)
NOT_BUILT(stmt_local)
NOT_BUILT(stmt_run)
NOT_BUILT(stmt_chain)
NOT_BUILT(stmt_clear)
NOT_BUILT(stmt_ptr_assign)
NOT_BUILT(stmt_page_assign)
NOT_BUILT(stmt_time_assign)
NOT_BUILT(stmt_lomem_assign)
NOT_BUILT(stmt_himem_assign)
NOT_BUILT(stmt_width)
NOT_BUILT(stmt_trace)
NOT_BUILT(stmt_read)
NOT_BUILT(stmt_restore)
#undef NOT_BUILT

bool stmt_fn_return(uint16_t) { raise_error(err::SYNTAX); }
Value call_fn(uint16_t&) { raise_error(err::SYNTAX); }

}  // namespace kry
