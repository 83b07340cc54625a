// The statement table. Statements whose handlers are not built yet raise
// "Syntax error", as the editing commands always do.
#include "basic/statements/statement_table.h"

#include <utility>

#include "basic/runtime/errors.h"
#include "basic/runtime/run_end.h"
#include "basic/program/tokens.h"
#include "basic/statements/statements.h"
#include "basic/statements/assignment.h"
#include "basic/statements/dim.h"

namespace kry {
namespace {

// Raises the error without looking at the position, so it fits any slot of the table.
uint16_t stmt_syntax_error(uint16_t) { raise_error(err::SYNTAX); }
uint16_t stmt_skip_line(uint16_t p) { return skip_line(p); }
// Control leaves through do_end, and through do_stop for STOP, so neither wrapper has a position
// to return.
uint16_t stmt_end(uint16_t) { do_end(); }
uint16_t stmt_stop(uint16_t) { do_stop(); }

// Maps one token to its handler while the program is compiled. The default case gives the
// remaining tokens the syntax error, so no slot is left null and callers need no check. A new
// statement needs its case here as well as its declaration.
constexpr StatementHandler build_table_entry(uint8_t t) {
  switch (t) {
    // When execution reaches one of these, the line is skipped and nothing in it runs. READ gets
    // at DATA items through its own pointer instead.
    case tok::DATA:
    case tok::DEF:
    case tok::REM: return stmt_skip_line;
    case tok::END: return stmt_end;
    case tok::STOP: return stmt_stop;
    case tok::LET: return stmt_let;
    case tok::DIM: return stmt_dim;
    case tok::FOR: return stmt_for;
    case tok::NEXT: return stmt_next;
    case tok::REPEAT: return stmt_repeat;
    case tok::UNTIL: return stmt_until;
    case tok::GOTO: return stmt_goto;
    case tok::GOSUB: return stmt_gosub;
    case tok::RETURN: return stmt_return;
    case tok::ON: return stmt_on;
    case tok::IF: return stmt_if;
    case tok::PROC: return stmt_proc;
    case tok::ENDPROC: return stmt_endproc;
    case tok::LOCAL: return stmt_local;
    case tok::PRINT: return stmt_print;
    case tok::REPORT: return stmt_report;
    case tok::RUN: return stmt_run;
    case tok::CHAIN: return stmt_chain;
    case tok::CLEAR: return stmt_clear;
    case tok::PTR_STMT: return stmt_ptr_assign;
    case tok::PAGE_STMT: return stmt_page_assign;
    case tok::TIME_STMT: return stmt_time_assign;
    case tok::LOMEM_STMT: return stmt_lomem_assign;
    case tok::HIMEM_STMT: return stmt_himem_assign;
    case tok::WIDTH: return stmt_width;
    case tok::TRACE: return stmt_trace;
    case tok::READ: return stmt_read;
    case tok::RESTORE: return stmt_restore;
    case tok::BPUT: return stmt_bput;
    case tok::CLOSE: return stmt_close;
    case tok::INPUT: return stmt_input;
    case tok::OSCLI: return stmt_oscli;
    case tok::MODE: return stmt_mode;
    case tok::CLS: return stmt_cls;
    case tok::CLG: return stmt_clg;
    case tok::COLOUR: return stmt_colour;
    case tok::GCOL: return stmt_gcol;
    case tok::PLOT: return stmt_plot;
    case tok::MOVE: return stmt_move;
    case tok::DRAW: return stmt_draw;
    case tok::VDU: return stmt_vdu;
    case tok::CALL: return stmt_call;
    case tok::PUT: return stmt_put;
    default: return stmt_syntax_error;  // AUTO..SAVE, and statements not built yet
  }
}

// The index is the token less FIRST_STATEMENT_TOKEN: 0xC6 has slot 0 and 0xFF has slot 57, the
// last of 58. The sum therefore never passes a byte.
constexpr std::array<StatementHandler, STATEMENT_COUNT> build_table() {
  std::array<StatementHandler, STATEMENT_COUNT> t{};
  for (unsigned i = 0; i < STATEMENT_COUNT; ++i)
    t[i] = build_table_entry(uint8_t(FIRST_STATEMENT_TOKEN + i));
  return t;
}

// The one source for both public tables: STATEMENT_TABLE copies it and after_token calls through
// it, so a token has the same handler by either route.
constexpr std::array<StatementHandler, STATEMENT_COUNT> TOKEN_HANDLERS = build_table();

// The first byte's handlers, each taking the statement at its first byte: a
// token's handler starts after the token and the spaces after it.
template <unsigned I>
uint16_t after_token(uint16_t p) {
  // One instance exists for each slot, with the slot fixed in I, because a plain function pointer
  // cannot carry it. after_token<0> serves token 0xC6.
  return TOKEN_HANDLERS[I](skip_spaces(uint16_t(p + 1)));
}
// An ELSE met as a statement means that the part before it has been run, so the rest of the line
// is passed over.
uint16_t else_part(uint16_t p) { return skip_line(uint16_t(p + 1)); }
// Steps over the "*" only. Spaces after it are not skipped here, unlike after a token.
uint16_t star_command(uint16_t p) { return stmt_star(uint16_t(p + 1)); }
uint16_t assembly(uint16_t p) { return stmt_assembly(uint16_t(p + 1)); }

// Fills all 256 entries in layers, and the order matters: first assignment everywhere, then the
// token range, then the single bytes, which replace whatever was there. Filling with assignment
// last would wipe out the others.
template <unsigned... I>
constexpr std::array<StatementHandler, 256> build_dispatch(std::integer_sequence<unsigned, I...>) {
  std::array<StatementHandler, 256> t{};
  // A statement that starts with any byte not claimed below, such as the letter of a variable
  // name, is taken as an assignment without LET.
  for (auto& h : t) h = stmt_assignment;
  ((t[FIRST_STATEMENT_TOKEN + I] = after_token<I>), ...);
  t[tok::ELSE] = else_part;
  t['*'] = star_command;
  t['['] = assembly;
  return t;
}

}  // namespace

// The two tables expect different positions. Handlers here want p after the token and its spaces,
// while those in STATEMENT_DISPATCH want p on the first byte. For a PRINT at 100 with no space
// after it, that is 101 here and 100 there.
const std::array<StatementHandler, STATEMENT_COUNT> STATEMENT_TABLE = TOKEN_HANDLERS;
const std::array<StatementHandler, 256> STATEMENT_DISPATCH =
    build_dispatch(std::make_integer_sequence<unsigned, STATEMENT_COUNT>{});

uint16_t stmt_assembly(uint16_t) { raise_error(err::SYNTAX); }

}  // namespace kry
