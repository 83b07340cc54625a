// GOTO, GOSUB, RETURN, ON ... GOTO / GOSUB / PROC, IF ... THEN ... ELSE.
#include "basic/program/program_lines.h"
#include "basic/program/text_scan.h"
#include "basic/program/tokens.h"
#include "basic/remember/statements.h"
#include "basic/runtime/main_loop.h"
#include "basic/statements/control_stack.h"
#include "basic/statements/internal.h"
#include "basic/statements/statements.h"
#include "basic/values/evaluator.h"

namespace kry {
namespace {

// The line-number argument: an integer factor, its low 16 bits.
inline uint16_t line_argument(uint16_t& p) { return uint16_t(eval_integer_factor(p)); }

// The line a jump goes to: the line must exist. A jump remembers, at its
// argument's text position, the number it gave and the line's place, so
// that a repeated GOTO or GOSUB costs no walk over the lines.
bool jump_agrees(uint16_t number, uint16_t line) {
  const LineSearch s = find_line(number);
  return s.exact && s.pos == line;
}

inline uint16_t line_position(uint16_t number, uint16_t at) {
  if (const RememberedJump* j = g_remembered_jumps.find(at); j && j->number == number) {
    remember::verify(remember::Kind::Jump, at, "the line it goes to", jump_agrees, number, j->line);
    return j->line;
  }
  const remember::Making m = remember::begin(at);
  const LineSearch s = find_line(number);
  if (!s.exact) raise_error(err::NO_SUCH_LINE);
  g_remembered_jumps.keep(m, RememberedJump{number, s.pos});
  return s.pos;
}

inline uint16_t jump_to(uint16_t number, uint16_t at) { return start_line(line_position(number, at)); }

// GOTO after its argument (which began at `at`): only ":", CR or ELSE may follow.
inline uint16_t goto_line(uint16_t number, uint16_t at, uint16_t& p) {
  if (!end_of_statement(p)) raise_error(err::SYNTAX);
  return jump_to(number, at);
}

// Byte by byte to ":", CR or ELSE (the end of an ON statement).
inline uint16_t to_statement_end(uint16_t p) {
  for (uint8_t c; (c = DATA[p]) != ':' && c != CR && c != tok::ELSE;) ++p;
  return p;
}

// What follows THEN or ELSE: an encoded line number is a GOTO, anything
// else runs as statements.
inline uint16_t then_or_else_part(uint16_t p) {
  p = skip_spaces(p);
  if (DATA[p] == tok::LINE_NUMBER) {
    const uint16_t at = p;
    const uint16_t n = line_argument(p);
    return goto_line(n, at, p);
  }
  return p;
}

}  // namespace

uint16_t stmt_goto(uint16_t p) {
  const uint16_t at = p;
  const uint16_t n = line_argument(p);
  return goto_line(n, at, p);
}

uint16_t stmt_gosub(uint16_t p) {
  const uint16_t at = p;
  const uint16_t n = line_argument(p);
  const bool at_end = end_of_statement(p);
  push_position_frame(frame::GOSUB, p);
  if (!at_end) raise_error(err::SYNTAX);
  return jump_to(n, at);
}

uint16_t stmt_return(uint16_t) {
  if (drop_on_error_locals() != frame::GOSUB) raise_error(err::NO_GOSUB);
  const uint16_t pos = stack_block().get16(frame::at::POSITION);
  stack_drop(frame::POSITION_SIZE);
  return pos;
}

uint16_t stmt_on(uint16_t p) {
  if (DATA[p] == tok::ERROR) return on_error(uint16_t(p + 1));
  int32_t index = eval_integer(p);
  p = skip_spaces(p);
  uint8_t kind = DATA[p];
  if (kind != tok::GOTO && kind != tok::GOSUB && kind != tok::PROC) raise_error(err::ON_SYNTAX);
  ++p;
  uint8_t separator = kind == tok::PROC ? tok::PROC : ',';
  bool in_range = index >= 1 && index <= 255;
  if (in_range) {
    for (int32_t k = index - 1; k > 0;) {
      if (end_of_statement(p)) {
        in_range = false;
        break;
      }
      if (DATA[p++] == separator) --k;
    }
  }
  if (in_range) {
    // A PROC item starts right after its token ("PROC a" is a bad call).
    if (kind == tok::PROC) return call_proc(p, true);
    const uint16_t at = p;
    const uint16_t n = line_argument(p);
    if (kind == tok::GOSUB) push_position_frame(frame::GOSUB, to_statement_end(p));
    return jump_to(n, at);
  }
  for (uint8_t c; (c = DATA[p]) != tok::ELSE; ++p)
    if (c == CR) raise_error(err::ON_RANGE);
  return then_or_else_part(uint16_t(p + 1));
}

namespace {

// Where IF continues for the condition's truth c.
[[gnu::noinline]] uint16_t if_outcome(bool c, uint16_t after, bool then, uint16_t then_part,
                                      uint16_t otherwise) {
  if (c) {
    if (!then) return after;
    return then_or_else_part(then_part);
  }
  if (DATA[otherwise] == tok::ELSE) return then_or_else_part(uint16_t(otherwise + 1));
  return start_line(uint16_t(otherwise + 1));
}

// The places an IF continues at, from the end of its condition.
RememberedIf if_places(uint16_t condition_end) {
  RememberedIf d{};
  const uint16_t p = skip_spaces(condition_end);
  d.then = DATA[p] == tok::THEN;
  d.after = p;
  d.then_part = d.then ? skip_spaces(uint16_t(p + 1)) : p;
  d.otherwise = scan_to_else_or_cr(p);
  d.plain_then = !d.then || DATA[d.then_part] != tok::LINE_NUMBER;
  d.plain_else = DATA[d.otherwise] != tok::ELSE;
  return d;
}

// An IF not remembered: its condition evaluated, and the IF remembered when
// its condition is a remembered expression.
[[gnu::noinline]] uint16_t if_from_text(uint16_t p) {
  const remember::Making m = remember::begin(p);
  const RememberedExpression* x = remembered_expression_at(p);
  const bool c = eval_integer(p) != 0;
  if (x) {
    RememberedIf made = if_places(p);
    made.condition = *x;
    g_remembered_ifs.keep(m, made);
    return if_outcome(c, made.after, made.then, made.then_part, made.otherwise);
  }
  p = skip_spaces(p);
  const bool then = DATA[p] == tok::THEN;
  const uint16_t then_part = then ? skip_spaces(uint16_t(p + 1)) : p;
  // (The ELSE is looked for only when it is needed.)
  return if_outcome(c, p, then, then_part, c ? p : scan_to_else_or_cr(p));
}

// The places the text gives now are the remembered ones.
bool if_agrees(const RememberedIf* d) {
  const RememberedIf now = if_places(d->condition.end);
  return now.then == d->then && now.after == d->after && now.then_part == d->then_part &&
         now.otherwise == d->otherwise;
}

}  // namespace

uint16_t stmt_if(uint16_t p) {
  if (const RememberedIf* d = g_remembered_ifs.find(p)) {
    remember::verify(remember::Kind::If, p, "where it continues", if_agrees, d);
    uint16_t q = p;
    const bool c = real_to_int(run_remembered(d->condition, q)) != 0;
    // The usual outcomes here: statements after the condition or THEN, or
    // the next line; a line number after THEN and an ELSE part the long way.
    if (c && d->plain_then) return d->then ? d->then_part : d->after;
    if (!c && d->plain_else) return start_line(uint16_t(d->otherwise + 1));
    return if_outcome(c, d->after, d->then, d->then_part, d->otherwise);
  }
  return if_from_text(p);
}

}  // namespace kry
