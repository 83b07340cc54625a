// LET and implied assignment; DIM of arrays and of byte blocks.
#include "values/assignment.h"

#include <cstring>

#include "core/basic_stack.h"
#include "core/errors.h"
#include "core/main_loop.h"
#include "core/statement_table.h"
#include "values/compiled_expressions.h"
#include "values/evaluator.h"
#include "values/variables.h"

namespace kry {

namespace {

// Stores a number into the plain numeric variable at physical address phys,
// outside the program text: the bytes directly, or (an integer variable and
// a real value) through the store rules.
inline void store_direct(uint32_t phys, uint8_t type, Num n) {
  uint8_t* m = MEM + phys;
  if (type == vt::REAL) {
    std::memcpy(m, &n.w, 4);
    m[4] = uint8_t(n.e);
  } else if (n.e == 0) {
    std::memcpy(m, &n.w, 4);
  } else {
    store_number(VarRef{uint16_t(phys & 15), uint16_t(phys >> 4), type}, n);
  }
}

// Every assignment but the remembered one to a plain variable.
[[gnu::noinline]] uint16_t assign_other(uint16_t p, const DecodedAssignment* a) {
  if (a) {
    uint16_t q = a->expression;
    // The target is located first: an element's subscripts are read now.
    VarRef target = a->target;
    if (a->element) {
      const uint32_t epoch = g_lookup_epoch;
      target = element_at(a->array, a->element_type, a->paren, a->subscript);
      if (g_lookup_epoch != epoch) {
        // Reading the subscripts began a new epoch: the expression's decoded
        // form is looked for again, or the expression read afresh.
        if (const CompiledExpression* c = compiled_expression_at(q))
          store_number(target, run_compiled(*c, q));
        else
          store_number(target, eval_number(q));
        return q;
      }
    }
    store_number(target, run_compiled(a->expr, q));
    return q;
  }
  // The target (subscripts and addresses included) is located before the
  // right-hand side is evaluated.
  VarRef target = get_or_create_var(p);
  p = expect_equals(p);
  if (target.type & 0x80)
    store_string(target, eval_string(p));
  else
    store_number(target, eval_number(p));
  return p;
}

}  // namespace

uint16_t stmt_let(uint16_t p) {
  const DecodedAssignment* a = decoded_assignment_at(p);
  if (a) {
    uint16_t q = a->expression;
    if (a->direct) {
      const Num n = run_compiled(a->expr, q);
      store_direct(a->target_phys, a->target.type, n);
      return q;
    }
    // An element with a simple subscript is located first; nothing on the
    // way can start a new epoch.
    uint32_t phys;
    if (a->element && simple_element_address(a->array, a->element_type, a->subscript, phys)) {
      const Num n = run_compiled(a->expr, q);
      store_number_at(uint16_t(phys & 15), uint16_t(phys >> 4), a->element_type, false, n);
      return q;
    }
  }
  return assign_other(p, a);
}

uint16_t stmt_assignment(uint16_t p) { return stmt_let(p); }

namespace {

constexpr unsigned MAX_ELEMENTS = 65536;

// The block steps: the block [start, start + length) must end at or below the
// stack limit; heap_top moves to the paragraph at or above its end and the
// bytes are zeroed.
void reserve_block(uint32_t start, uint64_t length) {
  int64_t limit = free_space();
  uint64_t end = uint64_t(start) + length;
  if (limit < 0 || end > 0xFFFFFFFFu || end > uint64_t(limit)) raise_error(err::DIM_SPACE);
  st16(ws::HEAP_TOP, uint16_t(DATA_SEG + ((end + 15) >> 4)));
  for (uint64_t i = 0; i < length; ++i) DATA[start + i] = 0;
}

inline uint32_t heap_top_address() { return (uint32_t(ld16(ws::HEAP_TOP)) - DATA_SEG) * 16; }

// DIM name(bounds): the record has just been created, p is on the "(".
// A failing bound leaves the record without dimensions.
void dim_array(VarRef rec_value, uint32_t link_place, uint16_t& p) {
  uint16_t sizes[255];
  unsigned d = 0;
  uint64_t count = 1;
  const uint16_t top_after_record = ld16(ws::HEAP_TOP);
  for (;;) {
    ++p;  // the "(" or ","
    int32_t b = eval_integer(p);
    if (b < 0) raise_error(err::BAD_DIM);
    if (b >= 65536) raise_error(err::DIM_SPACE);
    sizes[d++] = uint16_t(b + 1);
    count *= uint64_t(b) + 1;
    p = skip_spaces(p);
    if (DATA[p] != ',') break;
    if (count >= MAX_ELEMENTS || d == 255) raise_error(err::DIM_SPACE);
  }
  if (count > MAX_ELEMENTS) raise_error(err::DIM_SPACE);
  if (DATA[p] != ')') raise_error(err::MISSING_BRACKET);
  ++p;
  const uint32_t rec_value_phys = var_phys(rec_value);
  uint32_t value = rec_value_phys;
  const bool moved = ld16(ws::HEAP_TOP) != top_after_record;
  // A bound's evaluation (a first FN call, say) may have put something on the
  // heap right after the new record, where the sizes and elements belong: the
  // record then moves to heap_top and takes the old one's place in its list.
  const uint32_t rec = uint32_t(peek16(link_place)) * 16, to = uint32_t(ld16(ws::HEAP_TOP)) * 16;
  const uint32_t head = rec_value_phys - rec;  // link and name
  if (moved) value = to + head;
  const unsigned element_size = rec_value.type == vt::REAL ? 5 : 4;
  const uint32_t data = value + 1 + 2 * d;
  reserve_block(data - DATA_BASE, count * element_size);
  if (moved) {
    for (uint32_t i = 0; i < head; ++i)
      MEM[(to + i) & MEM_MASK] = MEM[(rec + i) & MEM_MASK];
    poke16(link_place, uint16_t(to >> 4));
  }
  for (unsigned k = 0; k < d; ++k) poke16(value + 1 + 2 * k, sizes[k]);
  MEM[value & MEM_MASK] = uint8_t(d);
}

// DIM name size: the target receives the heap top's address.
void dim_block(VarRef target, uint16_t& p) {
  if ((target.type != vt::INT && target.type != vt::REAL) || DATA[uint16_t(p - 1)] == ')')
    raise_error(err::BAD_DIM);
  uint32_t start = heap_top_address();
  store_number(target, int_num(int32_t(start)));
  int32_t size = eval_integer(p);
  if (size < -1) raise_error(err::DIM_SPACE);
  reserve_block(start, uint64_t(int64_t(size) + 1));
}

}  // namespace

uint16_t stmt_dim(uint16_t p) {
  for (;;) {
    p = skip_spaces(p);
    VarLookup l = get_var_ref(p);
    if (l.result == Lookup::NotAName) raise_error(err::BAD_DIM);
    if (l.result == Lookup::Found) {
      // An existing array's subscripts have been read as an element access;
      // the ")" before the size refuses it.
      dim_block(l.ref, p);
    } else {
      VarRef r = create_var(p, l.link);
      if (DATA[p] == '(')
        dim_array(r, l.link, p);
      else
        dim_block(r, p);
    }
    p = skip_spaces(p);
    if (DATA[p] != ',') return p;
    ++p;
  }
}

}  // namespace kry
