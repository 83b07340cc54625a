// GOTO, GOSUB, RETURN, ON ... GOTO / GOSUB / PROC, IF ... THEN ... ELSE.
#include "core/main_loop.h"
#include "core/program.h"
#include "core/text_scan.h"
#include "core/tokens.h"
#include "statements/control_stack.h"
#include "statements/internal.h"
#include "statements/statements.h"
#include "values/compiled_expressions.h"
#include "values/evaluator.h"
#include "values/variables.h"

namespace kry {
namespace {

// The line-number argument: an integer factor, its low 16 bits.
inline uint16_t line_argument(uint16_t& p) { return uint16_t(eval_integer_factor(p)); }

// Jump targets found before: a repeated GOTO or GOSUB costs no walk over
// the lines. An entry counts only for the PAGE it was found under, in the
// lookup epoch it was found in (a store that may change the program text
// starts a new one), and while the line it names still starts there with
// that number; loading a program forgets them all.
struct LinePosition {
  uint32_t epoch;
  uint16_t page, number, pos;
};
LinePosition g_line_positions[256];

inline uint16_t line_position(uint16_t number) {
  LinePosition& e = g_line_positions[(number ^ (number >> 8)) & 255];
  uint16_t pg = page();
  if (e.pos != 0 && e.number == number && e.page == pg && e.epoch == g_lookup_epoch &&
      DATA[e.pos] != 0 && line_number_at(e.pos) == number)
    return e.pos;
  LineSearch s = find_line(number);
  if (!s.exact) raise_error(err::NO_SUCH_LINE);
  if (!g_remembering_off) e = LinePosition{g_lookup_epoch, pg, number, s.pos};
  return s.pos;
}

// The jump itself: the line must exist.
inline uint16_t jump_to(uint16_t number) { return start_line(line_position(number)); }

// GOTO after its argument: only ":", CR or ELSE may follow.
inline uint16_t goto_line(uint16_t number, uint16_t& p) {
  if (!end_of_statement(p)) raise_error(err::SYNTAX);
  return jump_to(number);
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
    uint16_t n = line_argument(p);
    return goto_line(n, p);
  }
  return p;
}

}  // namespace

void forget_line_positions() {
  for (LinePosition& e : g_line_positions) e = LinePosition{};
}

uint16_t stmt_goto(uint16_t p) {
  uint16_t n = line_argument(p);
  return goto_line(n, p);
}

uint16_t stmt_gosub(uint16_t p) {
  uint16_t n = line_argument(p);
  bool at_end = end_of_statement(p);
  push_position_frame(frame::GOSUB, p);
  if (!at_end) raise_error(err::SYNTAX);
  return jump_to(n);
}

uint16_t stmt_return(uint16_t) {
  if (drop_on_error_locals() != frame::GOSUB) raise_error(err::NO_GOSUB);
  uint16_t pos = rd16(stack_ptr() + frame::at::POSITION);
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
    uint16_t n = line_argument(p);
    if (kind == tok::GOSUB) push_position_frame(frame::GOSUB, to_statement_end(p));
    return jump_to(n);
  }
  for (uint8_t c; (c = DATA[p]) != tok::ELSE; ++p)
    if (c == CR) raise_error(err::ON_RANGE);
  return then_or_else_part(uint16_t(p + 1));
}

namespace {

// An IF seen before in this lookup epoch: its condition's decoded form and
// the places the text gives for each outcome.
struct DecodedIf {
  uint32_t epoch;
  uint16_t key;        // text position of the condition
  bool then;           // THEN follows the condition
  uint16_t after;      // after the condition and the spaces after it
  uint16_t then_part;  // after THEN and its spaces
  uint16_t otherwise;  // the ELSE token, or the line's CR
  bool plain_then;     // no line number after THEN
  bool plain_else;     // no ELSE: a false condition goes to the next line
  CompiledExpression condition;
};
constexpr unsigned DECODED_IF_COUNT = 512;
DecodedIf g_ifs[DECODED_IF_COUNT];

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

// The first IF at a place, or one whose condition does not decode.
[[gnu::noinline]] uint16_t if_general(uint16_t p) {
  DecodedIf& d = g_ifs[p % DECODED_IF_COUNT];
  const uint32_t epoch = g_lookup_epoch;
  const uint16_t key = p;
  const CompiledExpression* x = compiled_expression_at(p);
  DecodedIf made{};
  if (x) made.condition = *x;
  const bool c = eval_integer(p) != 0;
  p = skip_spaces(p);
  const bool then = DATA[p] == tok::THEN;
  const uint16_t then_part = then ? skip_spaces(uint16_t(p + 1)) : p;
  // (Found only when it is needed or remembered.)
  const uint16_t otherwise = (x || !c) ? scan_to_else_or_cr(p) : p;
  if (x && g_lookup_epoch == epoch) {
    made.epoch = epoch;
    made.key = key;
    made.then = then;
    made.after = p;
    made.then_part = then_part;
    made.otherwise = otherwise;
    made.plain_then = !then || DATA[then_part] != tok::LINE_NUMBER;
    made.plain_else = DATA[otherwise] != tok::ELSE;
    d = made;
  }
  return if_outcome(c, p, then, then_part, otherwise);
}

}  // namespace

uint16_t stmt_if(uint16_t p) {
  const DecodedIf& d = g_ifs[p % DECODED_IF_COUNT];
  if (d.key == p && d.epoch == g_lookup_epoch) {
    uint16_t q = p;
    const bool c = real_to_int(run_compiled(d.condition, q)) != 0;
    // The usual outcomes here: statements after the condition or THEN, or
    // the next line; a line number after THEN and an ELSE part the long way.
    if (c && d.plain_then) return d.then ? d.then_part : d.after;
    if (!c && d.plain_else) return start_line(uint16_t(d.otherwise + 1));
    return if_outcome(c, d.after, d.then, d.then_part, d.otherwise);
  }
  return if_general(p);
}

}  // namespace kry
