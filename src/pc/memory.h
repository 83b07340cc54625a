// The emulated PC's whole address space: one 1 MiB array, real mode, addresses
// wrapping at 1 MiB as on the 8086. Everything the interpreter and machine code
// see lives here; nothing outside this array is reachable through an address.
//
// Fixed places: interrupt vectors at 0, the BIOS data area at 0x400, the
// process's environment block just below the PSP (dos_process.h), the
// program segment prefix at PSP_SEG, the module's code segment (service table,
// trap stubs, constant tables) at CODE_SEG, and the data area at DATA_SEG.
//
// This header is the one door to the array. Three ways to name a place:
// a physical address (uint32_t, wrapping at 1 MiB), an 8086 segment:offset
// (Far, whose multi-byte values wrap inside the segment), and, for the
// workspace fields and text positions of the data area's first 64 KB, a
// 16-bit data-area offset. Reads and the interpreter's own stores use
// rd*/wr* (and ld*/st* for data-area words, and a Block for a place known
// to lie inside the array); writes from anywhere else —
// indirection, files read into memory, the CPU — use the poke* forms, which
// consult the write watch (see the end of this file).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kry {

constexpr uint32_t MEM_SIZE = 1u << 20;
constexpr uint32_t MEM_MASK = MEM_SIZE - 1;

constexpr uint16_t PSP_SEG = 0x00F0;    // program segment prefix (256 bytes)
constexpr uint16_t CODE_SEG = 0x0100;   // module code: service table, stubs, tables
constexpr uint16_t CODE_PARAS = 0x0200; // 8 KB of module code
constexpr uint16_t DATA_SEG = CODE_SEG + CODE_PARAS;  // first paragraph of the data area
constexpr uint16_t DOS_TOP_SEG = 0xA000;              // DOS's top of memory: 640 KB
constexpr uint32_t DATA_BASE = uint32_t(DATA_SEG) * 16;

// The array, and after it a copy of its first MIRROR bytes, so that a
// multi-byte read that runs past the last byte wraps to address 0 without a
// test. Every write keeps the copy (wr*, poke*, memory_clear).
constexpr uint32_t MIRROR = 16;
alignas(64) inline uint8_t MEM[MEM_SIZE + MIRROR];

// The data area: every BASIC address is an offset from its first byte.
inline uint8_t* const DATA = MEM + DATA_BASE;

// ---- Addresses ------------------------------------------------------------

struct Far {
  uint16_t off;
  uint16_t seg;
};
constexpr uint32_t seg_phys(uint16_t seg, uint16_t off) {
  return (uint32_t(seg) * 16 + off) & MEM_MASK;
}
constexpr uint32_t far_phys(Far f) { return seg_phys(f.seg, f.off); }
// A BASIC address (32-bit data-area offset) as the 8086 reaches it:
// segment DATA_SEG + (A >> 16) * 0x1000, offset A & 0xFFFF.
constexpr Far basic_far(uint32_t a) {
  return Far{uint16_t(a & 0xFFFF), uint16_t(DATA_SEG + (a >> 16) * 0x1000)};
}
// A paragraph's first byte.
constexpr uint32_t para_phys(uint16_t para) { return uint32_t(para) * 16; }

// ---- Physical addresses ---------------------------------------------------

namespace memory_detail {
// A write of n bytes (n <= MIRROR) at a needs care when it wraps past the
// end or lands in the mirrored start.
constexpr bool plain_write(uint32_t a, uint32_t n) { return a - MIRROR <= MEM_SIZE - MIRROR - n; }
inline void wrapped_write(uint32_t a, const uint8_t* b, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t x = (a + i) & MEM_MASK;
    MEM[x] = b[i];
    if (x < MIRROR) MEM[MEM_SIZE + x] = b[i];
  }
}
}  // namespace memory_detail

inline uint8_t rd8(uint32_t a) { return MEM[a & MEM_MASK]; }
inline uint16_t rd16(uint32_t a) {
  uint16_t v;
  std::memcpy(&v, MEM + (a & MEM_MASK), 2);
  return v;
}
inline uint32_t rd32(uint32_t a) {
  uint32_t v;
  std::memcpy(&v, MEM + (a & MEM_MASK), 4);
  return v;
}
inline void wr8(uint32_t a, uint8_t v) {
  a &= MEM_MASK;
  MEM[a] = v;
  if (a < MIRROR) MEM[MEM_SIZE + a] = v;
}
inline void wr16(uint32_t a, uint16_t v) {
  a &= MEM_MASK;
  if (memory_detail::plain_write(a, 2)) {
    std::memcpy(MEM + a, &v, 2);
    return;
  }
  const uint8_t b[2] = {uint8_t(v), uint8_t(v >> 8)};
  memory_detail::wrapped_write(a, b, 2);
}
inline void wr32(uint32_t a, uint32_t v) {
  a &= MEM_MASK;
  if (memory_detail::plain_write(a, 4)) {
    std::memcpy(MEM + a, &v, 4);
    return;
  }
  const uint8_t b[4] = {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
  memory_detail::wrapped_write(a, b, 4);
}

// Blocks of n bytes, wrapping at 1 MiB.
void copy_from_memory(uint32_t a, void* out, size_t n);
void copy_to_memory(uint32_t a, const void* in, size_t n);
// Copies n bytes between physical addresses; the ranges may overlap.
void move_in_memory(uint32_t dst, uint32_t src, size_t n);
void fill_memory(uint32_t a, uint8_t v, size_t n);

// ---- Blocks ---------------------------------------------------------------
// A place whose bytes the caller knows to lie whole inside the array and
// past its mirrored first bytes (inside_memory): a frame on the BASIC stack,
// a variable's value, a waiting operand. It is read and written in place,
// without the wrap of each access above; a write here is one of the
// interpreter's own stores and tells no watch.

constexpr bool inside_memory(uint32_t a, uint32_t n) { return a - MIRROR <= MEM_SIZE - MIRROR - n; }

struct Block {
  uint8_t* at;
  uint8_t get8(unsigned i) const { return at[i]; }
  uint16_t get16(unsigned i) const {
    uint16_t v;
    std::memcpy(&v, at + i, 2);
    return v;
  }
  uint32_t get32(unsigned i) const {
    uint32_t v;
    std::memcpy(&v, at + i, 4);
    return v;
  }
  void set8(unsigned i, uint8_t v) const { at[i] = v; }
  void set16(unsigned i, uint16_t v) const { std::memcpy(at + i, &v, 2); }
  void set32(unsigned i, uint32_t v) const { std::memcpy(at + i, &v, 4); }
  // The physical address of byte i.
  uint32_t address(unsigned i = 0) const;
};
inline Block block_at(uint32_t a) { return Block{MEM + a}; }
inline uint32_t Block::address(unsigned i) const { return uint32_t(at - MEM) + i; }

// ---- 8086 segment:offset --------------------------------------------------
// A multi-byte value wraps inside its segment, as the 8086 reads it.

inline uint8_t rd8(Far f) { return rd8(far_phys(f)); }
inline void wr8(Far f, uint8_t v) { wr8(far_phys(f), v); }
inline uint16_t rd16(Far f) {
  if (f.off != 0xFFFF) return rd16(far_phys(f));
  return uint16_t(rd8(far_phys(f)) | rd8(seg_phys(f.seg, 0)) << 8);
}
inline void wr16(Far f, uint16_t v) {
  if (f.off != 0xFFFF) return wr16(far_phys(f), v);
  wr8(far_phys(f), uint8_t(v));
  wr8(seg_phys(f.seg, 0), uint8_t(v >> 8));
}
// n bytes from f on, wrapping inside the segment.
void copy_from_memory(Far f, void* out, size_t n);
void copy_to_memory(Far f, const void* in, size_t n);

// ---- Data-area words ------------------------------------------------------
// Workspace fields and text positions: offsets in the data area's first
// 64 KB, which lies whole inside the array.

inline uint16_t ld16(uint16_t off) {
  uint16_t v;
  std::memcpy(&v, DATA + off, 2);
  return v;
}
inline void st16(uint16_t off, uint16_t v) { std::memcpy(DATA + off, &v, 2); }
inline uint32_t ld32(uint16_t off) {
  uint32_t v;
  std::memcpy(&v, DATA + off, 4);
  return v;
}
inline void st32(uint16_t off, uint32_t v) { std::memcpy(DATA + off, &v, 4); }

// ---- The write watch ------------------------------------------------------
// Some bytes are watched: those whose change would make what the
// interpreter remembers about them wrong (the program text, the names and
// links of variable records). A write from outside the interpreter's own
// stores calls the watch handler when it touches a watched byte, before the
// write is done; the interpreter's own stores keep track themselves.

// One byte of the map for each byte of memory, non-zero where watched, so
// that a small write is tested with one load; the map runs eight bytes past
// the end (never watched) for the loads near it.
struct MemoryWatch {
  alignas(64) uint8_t map[MEM_SIZE + 8];
  void (*handler)() = nullptr;
};
inline MemoryWatch g_watch;

void watch(uint32_t a, uint32_t n);
void unwatch_all();
void set_watch_handler(void (*handler)());
bool is_watched(uint32_t a, uint32_t n);

inline void note_outside_write(uint32_t a, uint32_t n) {
  if (n <= 8) {
    uint64_t v;
    std::memcpy(&v, g_watch.map + (a & MEM_MASK), 8);
    if ((v & (n == 8 ? ~uint64_t(0) : (uint64_t(1) << (8 * n)) - 1)) == 0) return;
    // (A write that wraps past the end reaches the interrupt vectors at 0,
    // which are never watched.)
  } else if (!is_watched(a, n)) {
    return;
  }
  if (g_watch.handler) g_watch.handler();
}

inline void poke8(uint32_t a, uint8_t v) {
  note_outside_write(a, 1);
  wr8(a, v);
}
inline void poke16(uint32_t a, uint16_t v) {
  note_outside_write(a, 2);
  wr16(a, v);
}
inline void poke32(uint32_t a, uint32_t v) {
  note_outside_write(a, 4);
  wr32(a, v);
}
inline void poke8(Far f, uint8_t v) { poke8(far_phys(f), v); }
void poke_block(uint32_t a, const void* in, size_t n);
void poke_block(Far f, const void* in, size_t n);
void poke_move(uint32_t dst, uint32_t src, size_t n);

// Clears the whole array and the watch (a machine's first state).
void memory_clear();

}  // namespace kry
