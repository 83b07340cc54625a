// Block access to the memory array, and the write watch.
#include "pc/memory.h"

namespace kry {

namespace {

// Keeps the copy of the first bytes after the array.
inline void refresh_mirror(uint32_t a, size_t n) {
  // A write reaches the mirrored bytes by starting among them or by running past the end; one that
  // stops exactly at MEM_SIZE needs no refresh.
  if (a < MIRROR || a + n > MEM_SIZE) std::memcpy(MEM + MEM_SIZE, MEM, MIRROR);
}

}  // namespace

void copy_from_memory(uint32_t a, void* out, size_t n) {
  a &= MEM_MASK;
  uint8_t* o = static_cast<uint8_t*>(out);
  while (n > 0) {
    // Each round stops at the end of the array: 8 bytes from 0xFFFFC are 4 there and 4 more from
    // address 0.
    const size_t k = n < MEM_SIZE - a ? n : MEM_SIZE - a;
    std::memcpy(o, MEM + a, k);
    o += k;
    n -= k;
    a = 0;
  }
}

void copy_to_memory(uint32_t a, const void* in, size_t n) {
  a &= MEM_MASK;
  const uint8_t* i = static_cast<const uint8_t*>(in);
  // The loop uses up a and n, and the mirror test needs the original range.
  const uint32_t first = a;
  const size_t total = n;
  while (n > 0) {
    const size_t k = n < MEM_SIZE - a ? n : MEM_SIZE - a;
    std::memmove(MEM + a, i, k);
    i += k;
    n -= k;
    a = 0;
  }
  refresh_mirror(first, total);
}

void move_in_memory(uint32_t dst, uint32_t src, size_t n) {
  dst &= MEM_MASK;
  src &= MEM_MASK;
  // When neither range wraps, one memmove copes with any overlap.
  if (dst + n <= MEM_SIZE && src + n <= MEM_SIZE) {
    std::memmove(MEM + dst, MEM + src, n);
    refresh_mirror(dst, n);
    return;
  }
  // Across the wrap, a byte at a time in the direction that keeps overlaps whole.
  if (dst <= src)
    for (size_t i = 0; i < n; ++i) wr8(dst + uint32_t(i), rd8(src + uint32_t(i)));
  else
    for (size_t i = n; i-- > 0;) wr8(dst + uint32_t(i), rd8(src + uint32_t(i)));
}

void fill_memory(uint32_t a, uint8_t v, size_t n) {
  // wr8 wraps each address and keeps the mirror, so a fill may cross the end.
  for (size_t i = 0; i < n; ++i) wr8(a + uint32_t(i), v);
}

void copy_from_memory(Far f, void* out, size_t n) {
  uint8_t* o = static_cast<uint8_t*>(out);
  // Beyond offset 0xFFFF the copy must return to the start of the same segment, not run into the
  // next: 4 bytes from offset 0xFFFE end at offsets 0 and 1.
  if (size_t(f.off) + n <= 0x10000) return copy_from_memory(far_phys(f), out, n);
  for (size_t i = 0; i < n; ++i) o[i] = rd8(Far{uint16_t(f.off + i), f.seg});
}

void copy_to_memory(Far f, const void* in, size_t n) {
  const uint8_t* s = static_cast<const uint8_t*>(in);
  if (size_t(f.off) + n <= 0x10000) return copy_to_memory(far_phys(f), in, n);
  for (size_t i = 0; i < n; ++i) wr8(Far{uint16_t(f.off + i), f.seg}, s[i]);
}

// ---- The write watch ----

void watch(uint32_t a, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t x = (a + i) & MEM_MASK;
    // Three records must agree: the byte's own mark, its paragraph's mark, which is_watched tests
    // first, and the bounds lo (inclusive) and hi (exclusive), outside which unwatch_all clears
    // nothing.
    g_watch.map[x] = 1;
    g_watch.paragraphs[x >> 4] = 1;
    if (x < g_watch.lo) g_watch.lo = x;
    if (x + 1 > g_watch.hi) g_watch.hi = x + 1;
  }
}

void unwatch_all() {
  if (g_watch.hi > g_watch.lo) {
    std::memset(g_watch.map + g_watch.lo, 0, g_watch.hi - g_watch.lo);
    // hi is rounded up so that a partly covered last paragraph is cleared too: lo 0x105 and hi
    // 0x112 clear paragraphs 0x10 and 0x11.
    const uint32_t p0 = g_watch.lo >> 4, p1 = (g_watch.hi + 15) >> 4;
    std::memset(g_watch.paragraphs + p0, 0, p1 - p0);
  }
  // lo above hi stands for an empty range; the next watched byte replaces both.
  g_watch.lo = MEM_SIZE;
  g_watch.hi = 0;
}

void set_watch_handler(void (*handler)()) { g_watch.handler = handler; }

namespace {

// Whether any of map[from, to) is non-zero, eight bytes at a time.
bool any_set(const uint8_t* map, uint32_t from, uint32_t to) {
  uint64_t any = 0;
  uint32_t i = from;
  for (; i + 8 <= to; i += 8) {
    uint64_t v;
    // memcpy allows a load from an address that is not a multiple of eight.
    std::memcpy(&v, map + i, 8);
    any |= v;
  }
  for (; i < to; ++i) any |= map[i];
  return any != 0;
}

}  // namespace

// Splits the range at the wrap as the block copies do; an empty range is not watched.
bool is_watched(uint32_t a, uint32_t n) {
  a &= MEM_MASK;
  while (n > 0) {
    const uint32_t k = n < MEM_SIZE - a ? n : MEM_SIZE - a;
    // The paragraphs first: only one that holds a watched byte is looked at
    // byte by byte.
    if (any_set(g_watch.paragraphs, a >> 4, ((a + k - 1) >> 4) + 1) && any_set(g_watch.map, a, a + k))
      return true;
    n -= k;
    a = 0;
  }
  return false;
}

void poke_block(uint32_t a, const void* in, size_t n) {
  note_outside_write(a, uint32_t(n));
  copy_to_memory(a, in, n);
}

void poke_block(Far f, const void* in, size_t n) {
  if (size_t(f.off) + n <= 0x10000) return poke_block(far_phys(f), in, n);
  const uint8_t* s = static_cast<const uint8_t*>(in);
  // Each byte is its own poke here, so the handler may run several times for one block.
  for (size_t i = 0; i < n; ++i) poke8(Far{uint16_t(f.off + i), f.seg}, s[i]);
}

void poke_move(uint32_t dst, uint32_t src, size_t n) {
  // Only the destination is tested, since reading the source changes nothing there.
  note_outside_write(dst, uint32_t(n));
  move_in_memory(dst, src, n);
}

void memory_clear() {
  // sizeof MEM takes in the mirror, so it needs no separate refresh.
  std::memset(MEM, 0, sizeof MEM);
  std::memset(g_watch.map, 0, sizeof g_watch.map);
  std::memset(g_watch.paragraphs, 0, sizeof g_watch.paragraphs);
  // The handler stays set; pc_reset removes it with its own call.
  g_watch.lo = MEM_SIZE;
  g_watch.hi = 0;
}

}  // namespace kry
