// LOCAL: each listed variable keeps its value in a LOCAL frame and starts
// at zero or the empty string. A list of numeric variables is remembered.
#include "basic/remember/statements.h"
#include "basic/runtime/main_loop.h"
#include "basic/statements/control_stack.h"
#include "basic/statements/statements.h"
#include "basic/variables/variables.h"

namespace kry {

namespace {

// In Check mode: the names at the remembered places are the remembered
// variables, and the list ends where it was remembered to.
bool local_agrees(uint16_t p, const RememberedLocal* e) {
  const RememberedLocal& d = *e;
  uint16_t q = p;
  for (unsigned i = 0; i < d.count; ++i) {
    q = skip_spaces(q);
    if (q != d.names[i]) return false;
    const VarLookup l = get_var_ref(q);
    if (l.result != Lookup::Found || var_phys(l.ref) != var_phys(d.vars[i]) ||
        l.ref.type != d.vars[i].type)
      return false;
    q = skip_spaces(q);
    if (i + 1 < d.count) {
      if (DATA[q] != ',') return false;
      ++q;
    }
  }
  return q == d.end && DATA[q] != ',';
}

}  // namespace

uint16_t stmt_local(uint16_t p) {
  const uint16_t k = top_kind();
  if (k != frame::FN && k != frame::PROC && k != frame::LOCAL) raise_error(err::NOT_LOCAL);
  if (const RememberedLocal* d = g_remembered_locals.find(p)) {
    remember::verify(remember::Kind::Local, p, "its variables", local_agrees, p, d);
    for (unsigned i = 0; i < d->count; ++i) push_local_number(d->vars[i]);
    for (unsigned i = d->count; i-- > 0;) store_number(d->vars[i], int_num(0));
    return d->end;
  }
  const remember::Making m = remember::begin(p);
  RememberedLocal made{};
  bool rememberable = true;
  const uint32_t start = g_interp.stack.sp;
  for (;;) {
    p = skip_spaces(p);
    const uint16_t name = p;
    const VarRef r = get_or_create_var(p);
    if (made.count < MAX_REMEMBERED_LOCALS && plain_number_location(r)) {
      made.names[made.count] = name;
      made.vars[made.count++] = r;
    } else {
      rememberable = false;
    }
    push_local(r);
    p = skip_spaces(p);
    if (DATA[p] != ',') break;
    ++p;
  }
  // Then every listed variable starts at zero or the empty string.
  for (uint32_t sp = g_interp.stack.sp; sp < start;) {
    const Block f = block_at(stack_position_phys(sp));
    const VarRef r = local_frame_var(f);
    sp += local_frame_size(f);
    if (is_string_type(r.type))
      store_string(r, StringRef{ws::STRING_ACCUMULATOR, 0});
    else
      store_number(r, int_num(0));
  }
  if (rememberable) {
    made.end = p;
    g_remembered_locals.keep(m, made);
  }
  return p;
}

}  // namespace kry
