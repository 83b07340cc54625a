// Finding a name: the 54 lists, the matching of stored names, indirection
// after a name, array elements, FN and PROC definitions, and the lookups
// remembered by text position.
#include "basic/program/char_class.h"
#include "basic/runtime/basic_stack.h"
#include "basic/values/evaluator.h"
#include "basic/variables/variables.h"

namespace kry {

namespace {

// A name longer than this cannot come from a program line; the limit only
// keeps scans over damaged text finite.
constexpr unsigned MAX_NAME = 255;

// The list head for an initial character, or 0 when it cannot start a name.
uint16_t list_head_of(uint8_t c) {
  unsigned k;
  if (c >= 'A' && c <= 'Z')
    k = c - 'A';
  else if (c == '_')
    k = 26;
  else if (c == '`')
    k = 27;
  else if (c >= 'a' && c <= 'z')
    k = c - 'a' + 28;
  else
    return 0;
  return uint16_t(ws::VAR_LIST_HEADS + 2 * k);
}

// Compares the text from q with the stored name at rec (the zero-ended tail
// at rec + 2). `prev` is the text character before q (the initial).
NameMatch match_record(uint32_t rec, uint16_t q, uint8_t prev) {
  const uint32_t s = rec + 2;
  unsigned n = 0;
  uint8_t before = prev, last = prev;
  uint8_t c;
  while ((c = rd8(s + n)) != 0 && DATA[q] == c) {
    before = last;
    last = c;
    ++q;
    if (++n > MAX_NAME) return NameMatch{false, 0, 0, 0, 0};
  }
  if (c != 0) return NameMatch{false, 0, 0, 0, 0};
  NameMatch m{true, q, last, before, uint8_t(n)};
  if (last == '(') return m;                         // a: an array
  const uint8_t t = DATA[q];
  if (!is_name_char(t) && t != '$' && t != '%' && t != '(') return m;  // b
  if (t == '(') m.found = false;                     // c: the text names an array
  else if (is_name_char(last)) m.found = false;      // d: the text's name is longer
  return m;                                          // e: stored name ended in $ or %
}

// Walks the list from the head word at head_phys. Links only ever point
// upwards (records are appended at heap_top), so a link that does not is
// taken as the end of a damaged list rather than followed round a cycle.
struct Walk {
  bool found;
  uint32_t rec;   // the matching record
  NameMatch m;
  uint32_t link;  // when not found: where a new record is linked
};
Walk walk_list(uint32_t head_phys, uint16_t q, uint8_t prev) {
  uint32_t link = head_phys;
  uint16_t para = rd16(link);
  uint16_t last_para = 0;
  while (para != 0 && para > last_para) {
    const uint32_t rec = para_phys(para);
    const NameMatch m = match_record(rec, q, prev);
    if (m.found) return Walk{true, rec, m, 0};
    link = rec;
    last_para = para;
    para = rd16(rec);
  }
  return Walk{false, 0, {}, link};
}

bool same_match(const NameMatch& a, const NameMatch& b) {
  return a.found == b.found && a.end == b.end && a.last == b.last && a.before == b.before &&
         a.tail == b.tail;
}

// The list walk for the name at p, remembered for names in the program.
Walk walk_for(uint16_t p, uint8_t c, uint16_t head) {
  if (const RememberedLookup* e = remembered_lookup(p)) return Walk{true, e->record, e->match, 0};
  const remember::Making m = remember::begin(p);
  Walk w = walk_list(DATA_BASE + head, uint16_t(p + 1), c);
  if (w.found) g_remembered_lookups.keep(m, RememberedLookup{w.rec, w.m});
  return w;
}

VarLookup found(VarRef r) { return VarLookup{r, 0, Lookup::Found}; }

// Binary indirection after a numeric variable or element, if one follows.
VarRef binary_indirection(VarRef r, uint16_t& p) {
  const uint8_t c = DATA[p];
  if (!is_binary_indirection(c)) return r;
  const int32_t base = real_to_int(load_value(r).num);
  ++p;
  const int32_t off = eval_integer_factor(p);
  return basic_ref(uint32_t(base) + uint32_t(off), indirection_type(c));
}

}  // namespace

bool lookup_agrees(uint16_t p, const RememberedLookup* e) {
  const uint8_t c = DATA[p];
  const uint16_t head = list_head_of(c);
  if (head == 0) return false;
  const Walk w = walk_list(DATA_BASE + head, uint16_t(p + 1), c);
  return w.found && w.rec == e->record && same_match(w.m, e->match);
}

namespace {
bool definition_agrees(uint16_t at, uint16_t list_head, const RememberedDefinition* e) {
  const Walk plain = walk_list(DATA_BASE + list_head, at, 0);
  return plain.found && plain.rec == e->record && same_match(plain.m, e->match);
}
}  // namespace

VarRef locate_element_full(uint32_t arr, uint8_t type, uint16_t& p) {
  const unsigned d = rd8(arr);
  if (d == 0) raise_error(err::ARRAY);
  uint32_t index = 0;
  for (unsigned k = 0; k < d; ++k) {
    ++p;  // the "(" or ","
    const int32_t i = eval_integer(p);
    const uint16_t w = rd16(arr + 1 + 2 * k);
    const uint32_t size = w == 0 ? 0x10000u : w;
    if (i < 0 || uint32_t(i) >= size) raise_error(err::SUBSCRIPT);
    index = index * size + uint32_t(i);
    if (k + 1 < d) {
      p = skip_spaces(p);
      if (DATA[p] != ',') raise_error(err::MISSING_COMMA);
    }
  }
  p = skip_spaces(p);
  if (DATA[p] != ')') raise_error(err::MISSING_BRACKET);
  ++p;
  const unsigned s = type == VT_REAL ? 5 : 4;
  return ref_at_phys(arr + 1 + 2 * d + (index & 0xFFFF) * s, type);
}

VarLookup get_var_ref_full(uint16_t& p) {
  const uint8_t c = DATA[p];
  if (is_unary_indirection(c)) {
    ++p;
    const int32_t a = eval_integer_factor(p);
    return found(basic_ref(uint32_t(a), c == '$' ? VT_INDIRECT_STRING : indirection_type(c)));
  }
  if ((c == '@' || (c >= 'A' && c <= 'Z')) && DATA[uint16_t(p + 1)] == '%' &&
      DATA[uint16_t(p + 2)] != '(') {
    p = uint16_t(p + 2);
    return found(binary_indirection(static_variable(c), p));
  }
  const uint16_t head = list_head_of(c);
  if (head == 0) return VarLookup{VarRef{}, 0, Lookup::NotAName};
  const Walk w = walk_for(p, c, head);
  if (!w.found) return VarLookup{VarRef{}, w.link, Lookup::NotFound};
  const uint32_t value = w.rec + 3 + w.m.tail;
  if (w.m.last == '(') {
    p = uint16_t(w.m.end - 1);
    const VarRef e = locate_element(value, type_of_suffix(w.m.before), p);
    return found(e.type == VT_STRING ? e : binary_indirection(e, p));
  }
  p = w.m.end;
  const VarRef r = ref_at_phys(value, type_of_suffix(w.m.last));
  return found(r.type == VT_STRING ? r : binary_indirection(r, p));
}

bool find_array_value(uint16_t p, uint32_t& arr, uint8_t& type, uint16_t& paren) {
  const uint8_t c = DATA[p];
  const uint16_t head = list_head_of(c);
  if (head == 0) return false;
  const Walk w = walk_for(p, c, head);
  if (!w.found || w.m.last != '(') return false;
  arr = w.rec + 3 + w.m.tail;
  type = type_of_suffix(w.m.before);
  paren = uint16_t(w.m.end - 1);
  return true;
}

VarLookup find_definition(uint16_t list_head, uint16_t& p) {
  // Calls from the program remember the definition they found, as variable
  // lookups do.
  const uint16_t at = p;
  Walk w;
  const RememberedDefinition* e = g_remembered_definitions.find(at);
  if (e && e->list_head == list_head) {
    remember::verify(remember::Kind::Definition, at, "the definition it finds", definition_agrees,
                     at, list_head, e);
    w = Walk{true, e->record, e->match, 0};
  } else {
    const remember::Making m = remember::begin(at);
    w = walk_list(DATA_BASE + list_head, at, 0);
    if (w.found) g_remembered_definitions.keep(m, RememberedDefinition{list_head, w.rec, w.m});
  }
  if (!w.found) return VarLookup{VarRef{}, w.link, Lookup::NotFound};
  p = w.m.end;
  const uint8_t last = w.m.last == '(' ? w.m.before : w.m.last;
  return found(ref_at_phys(w.rec + 3 + w.m.tail, type_of_suffix(last)));
}

}  // namespace kry
