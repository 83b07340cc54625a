// The DEF scan: every DEF FN and DEF PROC of the program gets a record whose
// value is its body position; a name defined twice keeps the later body.
#include "basic/statements/definitions.h"

#include "basic/program/char_class.h"
#include "basic/program/program_lines.h"
#include "basic/program/tokens.h"
#include "basic/remember/remember.h"
#include "basic/runtime/main_loop.h"
#include "basic/variables/variables.h"

namespace kry {
namespace {

// The body position of a definition is the text just after its name; for a
// name with parameters, the "(" that the stored name ends with.
inline uint16_t after_name(uint16_t p) { return DATA[p - 1] == '(' ? uint16_t(p - 1) : p; }

void scan_definitions() {
  TokenSearch t = find_line_with_token(page(), tok::DEF);
  while (t.found) {
    const uint16_t q = skip_spaces(uint16_t(t.pos + 1));
    const uint8_t k = DATA[q];
    if ((k == tok::FN || k == tok::PROC) && is_name_char(DATA[q + 1])) {
      const uint16_t head = k == tok::FN ? ws::FN_LIST_HEAD : ws::PROC_LIST_HEAD;
      uint16_t n = uint16_t(q + 1);
      const VarLookup l = find_definition(head, n);
      VarRef r;
      if (l.result == Lookup::Found) {
        r = l.ref;
      } else {
        // The record's name is everything after the token.
        n = q;
        r = create_var(n, l.link);
      }
      const uint32_t value = var_phys(r);
      const uint16_t body = after_name(n);
      if (rd16(value) != body) {
        // A call remembered with the old body must not enter it.
        if (l.result == Lookup::Found) remember::forget_all(remember::Reason::BodyChanged);
        wr16(value, body);
      }
    }
    const uint16_t line_start = uint16_t(t.pos - 3);
    t = find_line_with_token(uint16_t(line_start + DATA[line_start]), tok::DEF);
  }
}

}  // namespace

uint16_t find_body(uint16_t head, uint16_t& p) {
  uint16_t q = p;
  VarLookup l = find_definition(head, q);
  if (l.result != Lookup::Found) {
    scan_definitions();
    q = p;
    l = find_definition(head, q);
    if (l.result != Lookup::Found) raise_error(err::NO_SUCH_FN_PROC);
  }
  p = after_name(q);
  return rd16(var_phys(l.ref));
}

}  // namespace kry
