// Variable lookup and creation, indirection, array elements, reading and
// writing locations, string blocks, and CLEAR.
#include "values/variables.h"

#include "core/basic_stack.h"
#include "core/errors.h"
#include "core/main_loop.h"
#include "core/tokeniser.h"
#include "platform/memory.h"
#include "values/evaluator.h"

namespace kry {

namespace {

// A name longer than this cannot come from a program line; the limit only
// keeps scans over damaged text finite.
constexpr unsigned MAX_NAME = 255;

inline uint32_t para_phys(uint16_t para) { return uint32_t(para) * 16; }
inline uint8_t rd8(uint32_t a) { return MEM[a & MEM_MASK]; }
inline void wr8(uint32_t a, uint8_t v) { MEM[a & MEM_MASK] = v; }

// Multi-byte access to a location, wrapping inside its segment as the 8086
// does; the common case (no wrap) is one copy.
inline void loc_read(VarRef r, uint8_t* out, unsigned n) {
  uint32_t a = var_phys(r);
  if (r.off <= 0x10000u - n && a + n <= MEM_SIZE) {
    std::memcpy(out, MEM + a, n);
    return;
  }
  for (unsigned i = 0; i < n; ++i) out[i] = seg_rd8(r.seg, uint16_t(r.off + i));
}
inline void loc_write(VarRef r, const uint8_t* in, unsigned n) {
  uint32_t a = var_phys(r);
  if (r.off <= 0x10000u - n && a + n <= MEM_SIZE) {
    std::memcpy(MEM + a, in, n);
    return;
  }
  for (unsigned i = 0; i < n; ++i) seg_wr8(r.seg, uint16_t(r.off + i), in[i]);
}

// Copies n bytes between physical addresses (overlap allowed, 1 MiB wrap).
void phys_move(uint32_t dst, uint32_t src, unsigned n) {
  dst &= MEM_MASK;
  src &= MEM_MASK;
  if (dst + n <= MEM_SIZE && src + n <= MEM_SIZE) {
    std::memmove(MEM + dst, MEM + src, n);
    return;
  }
  if (dst <= src)
    for (unsigned i = 0; i < n; ++i) wr8(dst + i, rd8(src + i));
  else
    for (unsigned i = n; i-- > 0;) wr8(dst + i, rd8(src + i));
}

// Would heap_top = new_top pass check_room? Tested before a record or block
// is written, so that a failing allocation writes nothing over the stack.
bool heap_fits(uint32_t new_top) {
  int64_t s = int64_t(stack_addr()) - 506;
  return s >= 0 && new_top <= 0xFFFF && uint32_t(DATA_SEG) + uint32_t(s >> 4) >= new_top;
}
void claim_heap(uint32_t new_top) {
  if (!heap_fits(new_top)) raise_no_room();
  st16(ws::HEAP_TOP, uint16_t(new_top));
}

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

using Match = NameMatch;

// Compares the text from q with the stored name at rec (the zero-ended tail
// at rec + 2). `prev` is the text character before q (the initial).
Match match_record(uint32_t rec, uint16_t q, uint8_t prev) {
  uint32_t s = rec + 2;
  unsigned n = 0;
  uint8_t before = prev, last = prev;
  uint8_t c;
  while ((c = rd8(s + n)) != 0 && DATA[q] == c) {
    before = last;
    last = c;
    ++q;
    if (++n > MAX_NAME) return Match{false, 0, 0, 0, 0};
  }
  if (c != 0) return Match{false, 0, 0, 0, 0};
  Match m{true, q, last, before, uint8_t(n)};
  if (last == '(') return m;                         // a: an array
  uint8_t t = DATA[q];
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
  Match m;
  uint32_t link;  // when not found: where a new record is linked
};
Walk walk_list(uint32_t head_phys, uint16_t q, uint8_t prev) {
  uint32_t link = head_phys;
  uint16_t para = peek16(link);
  uint16_t last_para = 0;
  while (para != 0 && para > last_para) {
    uint32_t rec = para_phys(para);
    Match m = match_record(rec, q, prev);
    if (m.found) return Walk{true, rec, m, 0};
    link = rec;
    last_para = para;
    para = peek16(rec);
  }
  return Walk{false, 0, {}, link};
}

VarRef ref_at_phys(uint32_t a, uint8_t type) {
  return VarRef{uint16_t(a & 15), uint16_t(a >> 4), type};
}

}  // namespace

// An array element: arr is the array's value (dimension count), p on the "(".
VarRef locate_element_full(uint32_t arr, uint8_t type, uint16_t& p) {
  unsigned d = rd8(arr);
  if (d == 0) raise_error(err::ARRAY);
  uint32_t index = 0;
  for (unsigned k = 0; k < d; ++k) {
    ++p;  // the "(" or ","
    int32_t i = eval_integer(p);
    uint16_t w = uint16_t(rd8(arr + 1 + 2 * k) | (rd8(arr + 2 + 2 * k) << 8));
    uint32_t size = w == 0 ? 0x10000u : w;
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
  unsigned s = type == vt::REAL ? 5 : 4;
  return ref_at_phys(arr + 1 + 2 * d + (index & 0xFFFF) * s, type);
}

// Binary indirection after a numeric variable or element, if one follows.
namespace {

VarRef binary_indirection(VarRef r, uint16_t& p) {
  uint8_t c = DATA[p];
  uint8_t t = c == '?' ? vt::BYTE : c == '!' ? vt::INT : c == '|' ? vt::WORD : 0xFF;
  if (t == 0xFF) return r;
  int32_t base = real_to_int(load_value(r).num);
  ++p;
  int32_t off = eval_integer_factor(p);
  return basic_ref(uint32_t(base) + uint32_t(off), t);
}

VarLookup found(VarRef r) { return VarLookup{r, 0, Lookup::Found}; }

// The list walk for the name at p, through the cache for names in the program.
Walk walk_for(uint16_t p, uint8_t c, uint16_t head) {
  const bool cacheable = !g_lookup_cache_off && p >= ld16(ws::PAGE) && p < ld16(ws::TOP);
  LookupCacheEntry& e = g_lookup_cache[p % LOOKUP_CACHE_SIZE];
  if (cacheable && e.key == p && e.epoch == g_lookup_epoch) return Walk{true, e.rec, e.m, 0};
  Walk w = walk_list(DATA_BASE + head, uint16_t(p + 1), c);
  if (cacheable && w.found) e = LookupCacheEntry{g_lookup_epoch, p, w.rec, w.m};
  return w;
}

struct DefinitionCacheEntry {
  uint32_t epoch;
  uint16_t key;   // text position of the name after FN or PROC
  uint16_t head;  // the list it was found in
  uint32_t rec;
  Match m;
};
constexpr unsigned DEFINITION_CACHE_SIZE = 256;
DefinitionCacheEntry g_definitions[DEFINITION_CACHE_SIZE];

// A store may change what lookups find when it goes through an indirection
// or lands in the program text (a heap placed over the program by LOMEM=).
inline void note_store(VarRef r, unsigned n) {
  if (r.indirect) {
    invalidate_lookups();
    return;
  }
  uint32_t a = var_phys(r);
  if (a + n > DATA_BASE + ld16(ws::PAGE) && a < DATA_BASE + ld16(ws::TOP)) invalidate_lookups();
}

}  // namespace

void clear_variables() {
  invalidate_lookups();
  g_lookup_cache_off = g_remembering_off;
  uint16_t top = ld16(ws::TOP);
  st16(ws::LOMEM, top);
  st16(ws::HEAP_TOP, uint16_t(DATA_SEG + ((uint32_t(top) + 15) >> 4)));
  for (uint16_t a = ws::VAR_LIST_HEADS; a < ws::PAGE; a += 2) st16(a, 0);
}

VarLookup get_var_ref_full(uint16_t& p) {
  uint8_t c = DATA[p];
  switch (c) {
    case '?': case '!': case '|': case '$': {
      ++p;
      int32_t a = eval_integer_factor(p);
      uint8_t t = c == '?' ? vt::BYTE : c == '!' ? vt::INT : c == '|' ? vt::WORD
                                                                     : vt::INDIRECT_STRING;
      return found(basic_ref(uint32_t(a), t));
    }
    default: break;
  }
  if ((c == '@' || (c >= 'A' && c <= 'Z')) && DATA[uint16_t(p + 1)] == '%' &&
      DATA[uint16_t(p + 2)] != '(') {
    p = uint16_t(p + 2);
    VarRef r{uint16_t(4 * (c - 64)), DATA_SEG, vt::INT};
    return found(binary_indirection(r, p));
  }
  uint16_t head = list_head_of(c);
  if (head == 0) return VarLookup{VarRef{}, 0, Lookup::NotAName};
  Walk w = walk_for(p, c, head);
  if (!w.found) return VarLookup{VarRef{}, w.link, Lookup::NotFound};
  uint32_t value = w.rec + 3 + w.m.tail;
  if (w.m.last == '(') {
    p = uint16_t(w.m.end - 1);
    VarRef e = locate_element(value, type_of_suffix(w.m.before), p);
    return found(e.type == vt::STRING ? e : binary_indirection(e, p));
  }
  p = w.m.end;
  VarRef r = ref_at_phys(value, type_of_suffix(w.m.last));
  return found(r.type == vt::STRING ? r : binary_indirection(r, p));
}

VarRef create_var(uint16_t& p, uint32_t link_place) {
  invalidate_lookups();
  uint16_t q = uint16_t(p + 1);
  unsigned n = 0;
  while (is_name_char(DATA[uint16_t(q + n)])) {
    if (++n > MAX_NAME) raise_error(err::SYNTAX);
  }
  uint8_t c = DATA[uint16_t(q + n)];
  uint8_t type;
  if (c == '$' || c == '%') {
    ++n;
    type = type_of_suffix(c);
    if (DATA[uint16_t(q + n)] == '(') ++n;
  } else {
    type = vt::REAL;
    if (c == '(') ++n;
  }
  unsigned value_size = type == vt::REAL ? 5 : 4;
  uint16_t para = ld16(ws::HEAP_TOP);
  uint32_t rec = para_phys(para);
  claim_heap(para + (2 + n + 1 + value_size + 15) / 16);
  poke16(link_place, para);
  poke16(rec, 0);
  for (unsigned i = 0; i < n; ++i) wr8(rec + 2 + i, DATA[uint16_t(q + i)]);
  for (unsigned i = 0; i <= value_size; ++i) wr8(rec + 2 + n + i, 0);
  bool array = n > 0 && DATA[uint16_t(q + n - 1)] == '(';
  p = uint16_t(q + n - (array ? 1 : 0));
  return ref_at_phys(rec + 3 + n, type);
}

VarRef get_or_create_var(uint16_t& p, uint8_t not_a_name_error) {
  VarLookup l = get_var_ref(p);
  if (l.result == Lookup::Found) return l.ref;
  if (l.result == Lookup::NotAName) raise_error(not_a_name_error);
  VarRef r = create_var(p, l.link);
  if (DATA[p] == '(') raise_error(err::ARRAY);
  return r;
}

bool find_array_value(uint16_t p, uint32_t& arr, uint8_t& type, uint16_t& paren) {
  const uint8_t c = DATA[p];
  const uint16_t head = list_head_of(c);
  if (head == 0) return false;
  Walk w = walk_for(p, c, head);
  if (!w.found || w.m.last != '(') return false;
  arr = w.rec + 3 + w.m.tail;
  type = type_of_suffix(w.m.before);
  paren = uint16_t(w.m.end - 1);
  return true;
}

VarLookup find_definition(uint16_t list_head, uint16_t& p) {
  // Calls from the program remember the definition they found, as variable
  // lookups do (the same epoch empties both caches).
  const bool cacheable = !g_lookup_cache_off && p >= ld16(ws::PAGE) && p < ld16(ws::TOP);
  DefinitionCacheEntry& e = g_definitions[p % DEFINITION_CACHE_SIZE];
  Walk w;
  if (cacheable && e.key == p && e.head == list_head && e.epoch == g_lookup_epoch) {
    w = Walk{true, e.rec, e.m, 0};
  } else {
    w = walk_list(DATA_BASE + list_head, p, 0);
    if (cacheable && w.found) e = DefinitionCacheEntry{g_lookup_epoch, p, list_head, w.rec, w.m};
  }
  if (!w.found) return VarLookup{VarRef{}, w.link, Lookup::NotFound};
  p = w.m.end;
  uint8_t last = w.m.last == '(' ? w.m.before : w.m.last;
  return found(ref_at_phys(w.rec + 3 + w.m.tail, type_of_suffix(last)));
}

Value load_value_full(VarRef r) {
  uint8_t b[5] = {0, 0, 0, 0, 0};
  switch (r.type) {
    case vt::BYTE:
    case vt::WORD:
    case vt::INT:
    case vt::REAL:
      loc_read(r, b, location_size(r.type));
      return Value::number(load_num_bytes(r.type, b));
    case vt::INDIRECT_STRING: {
      // The bytes before the first CR within 256; none gives the empty string.
      unsigned len = 0;
      while (len < 256 && seg_rd8(r.seg, uint16_t(r.off + len)) != CR) ++len;
      if (len == 256) len = 0;
      uint8_t* acc = DATA + ws::STRING_ACCUMULATOR;
      uint32_t a = var_phys(r);
      if (r.off <= 0x10000u - len && a + len <= MEM_SIZE)
        std::memmove(acc, MEM + a, len);
      else
        for (unsigned i = 0; i < len; ++i) acc[i] = seg_rd8(r.seg, uint16_t(r.off + i));
      return Value::string(StringRef{ws::STRING_ACCUMULATOR, uint16_t(len)});
    }
    default: {
      loc_read(r, b, 4);
      unsigned len = b[0];
      uint32_t block = para_phys(uint16_t(b[2] | (b[3] << 8)));
      if (block >= DATA_BASE && block + len <= MEM_SIZE)
        return Value::string(StringRef{block - DATA_BASE, uint16_t(len)});
      // A descriptor that points outside the data area (only a program that
      // wrote over one can make it): the bytes are copied as memory wraps.
      for (unsigned i = 0; i < len; ++i) DATA[ws::STRING_ACCUMULATOR + i] = rd8(block + i);
      return Value::string(StringRef{ws::STRING_ACCUMULATOR, uint16_t(len)});
    }
  }
}

void store_number_full(VarRef r, Num n) {
  uint8_t b[5];
  if (r.type & 0x80) raise_error(err::TYPE_MISMATCH);
  note_store(r, 5);
  store_num_bytes(r.type, n, b);
  loc_write(r, b, location_size(r.type));
}

void store_string(VarRef r, StringRef s) {
  const unsigned len = s.len;
  const uint32_t src = DATA_BASE + s.addr;
  note_store(r, 4);
  if (r.type == vt::INDIRECT_STRING) {
    uint32_t a = var_phys(r);
    if (r.off <= 0xFFFFu - len && a + len < MEM_SIZE) {
      std::memmove(MEM + a, MEM + src, len);
      MEM[a + len] = CR;
    } else {
      for (unsigned i = 0; i < len; ++i) seg_wr8(r.seg, uint16_t(r.off + i), rd8(src + i));
      seg_wr8(r.seg, uint16_t(r.off + len), CR);
    }
    return;
  }
  if (r.type != vt::STRING) raise_error(err::TYPE_MISMATCH);
  uint8_t d[4];
  loc_read(r, d, 4);
  unsigned cap = d[1];
  uint16_t block = uint16_t(d[2] | (d[3] << 8));
  if (cap < len) {
    unsigned new_cap = len >= 241 ? 255 : (len + 15) & ~15u;
    uint16_t heap_top = ld16(ws::HEAP_TOP);
    if (uint16_t(block + (cap + 1) / 16) != heap_top) block = heap_top;
    claim_heap(uint32_t(block) + (len + 15) / 16);
    d[1] = uint8_t(new_cap);
    d[2] = uint8_t(block);
    d[3] = uint8_t(block >> 8);
  }
  // The block is heap memory; only a descriptor that a program wrote over can
  // point it at the program text or at records.
  const uint32_t dst = para_phys(block);
  if (dst < DATA_BASE + ld16(ws::LOMEM) || dst + len > para_phys(ld16(ws::HEAP_TOP)) ||
      dst < DATA_BASE + ld16(ws::TOP))
    invalidate_lookups();
  phys_move(dst, src, len);
  d[0] = uint8_t(len);
  loc_write(r, d, 4);
}

}  // namespace kry
