// Reading and writing a location of any type the long way: byte, word and
// segment-wrapping locations, strings at an address, string variables and
// their blocks.
#include "basic/remember/remember.h"
#include "basic/runtime/workspace.h"
#include "basic/variables/variables.h"

namespace kry {

namespace {

inline Far far_of(VarRef r) { return Far{r.off, r.seg}; }

// A store of n bytes at a location: through indirection it is an outside
// write, which the write watch sees; one of the interpreter's own stores
// that lands in the program text forgets what is remembered.
void store_bytes(VarRef r, const uint8_t* b, unsigned n) {
  if (r.indirect) {
    poke_block(far_of(r), b, n);
    return;
  }
  const uint32_t a = var_phys(r);
  if (in_program_text(a, n)) remember::forget_all(remember::Reason::TextStored);
  if (r.off <= 0x10000u - n && inside_memory(a, n)) {
    std::memcpy(block_at(a).at, b, n);
    return;
  }
  copy_to_memory(far_of(r), b, n);
}

}  // namespace

Value load_value_full(VarRef r) {
  uint8_t b[5] = {0, 0, 0, 0, 0};
  switch (r.type) {
    case VT_BYTE:
    case VT_WORD:
    case VT_INT:
    case VT_REAL:
      copy_from_memory(far_of(r), b, location_size(r.type));
      return Value::number(load_num_bytes(r.type, b));
    case VT_INDIRECT_STRING: {
      // The bytes before the first CR within 256; none gives the empty string.
      unsigned len = 0;
      while (len < 256 && rd8(Far{uint16_t(r.off + len), r.seg}) != CR) ++len;
      if (len == 256) len = 0;
      copy_from_memory(far_of(r), DATA + ws::STRING_ACCUMULATOR, len);
      return Value::string(StringRef{ws::STRING_ACCUMULATOR, len});
    }
    default: {
      copy_from_memory(far_of(r), b, 4);
      const unsigned len = b[0];
      const uint32_t block = para_phys(uint16_t(b[2] | (b[3] << 8)));
      if (block >= DATA_BASE && block + len <= MEM_SIZE)
        return Value::string(StringRef{block - DATA_BASE, len});
      // A descriptor that points outside the data area (only a program that
      // wrote over one can make it): the bytes are copied as memory wraps.
      copy_from_memory(block, DATA + ws::STRING_ACCUMULATOR, len);
      return Value::string(StringRef{ws::STRING_ACCUMULATOR, len});
    }
  }
}

void store_number_full(VarRef r, Num n) {
  if (is_string_type(r.type)) raise_error(err::TYPE_MISMATCH);
  uint8_t b[5];
  store_num_bytes(r.type, n, b);
  store_bytes(r, b, location_size(r.type));
}

void store_string(VarRef r, StringRef s) {
  const unsigned len = s.len;
  const uint32_t src = DATA_BASE + s.addr;
  if (r.type == VT_INDIRECT_STRING) {
    // The bytes, then a CR, wherever the address points.
    uint8_t text[256];
    copy_from_memory(src, text, len);
    text[len] = CR;
    store_bytes(r, text, len + 1);
    return;
  }
  if (r.type != VT_STRING) raise_error(err::TYPE_MISMATCH);
  uint8_t d[4];
  const uint32_t a = var_phys(r);
  if (r.off <= 0xFFFCu && inside_memory(a, 4))
    std::memcpy(d, block_at(a).at, 4);
  else
    copy_from_memory(far_of(r), d, 4);
  const unsigned cap = d[1];
  uint16_t block = uint16_t(d[2] | (d[3] << 8));
  if (cap < len) {
    const unsigned new_cap = len >= 241 ? 255 : (len + 15) & ~15u;
    const uint16_t heap_top = ld16(ws::HEAP_TOP);
    if (uint16_t(block + (cap + 1) / 16) != heap_top) block = heap_top;
    claim_heap(uint32_t(block) + (len + 15) / 16);
    d[1] = uint8_t(new_cap);
    d[2] = uint8_t(block);
    d[3] = uint8_t(block >> 8);
  }
  // The block is heap memory, unless a program wrote over the descriptor:
  // the write watch decides whether the bytes land on anything remembered.
  poke_move(para_phys(block), src, len);
  d[0] = uint8_t(len);
  store_bytes(r, d, 4);
}

}  // namespace kry
