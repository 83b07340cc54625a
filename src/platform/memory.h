// The emulated PC's whole address space: one 1 MiB array, real mode, addresses
// wrapping at 1 MiB as on the 8086. Everything the interpreter and machine code
// see lives here; nothing outside this array is reachable through an address.
//
// Fixed places: interrupt vectors at 0, the BIOS data area at 0x400, the
// program segment prefix at PSP_SEG, the module's code segment (service table,
// trap stubs, constant tables) at CODE_SEG, and the data area at DATA_SEG.
#pragma once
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

alignas(64) inline uint8_t MEM[MEM_SIZE];

// The data area: every BASIC address is an offset from its first byte.
inline uint8_t* const DATA = MEM + uint32_t(DATA_SEG) * 16;
constexpr uint32_t DATA_BASE = uint32_t(DATA_SEG) * 16;

inline uint8_t* phys(uint32_t a) { return MEM + (a & MEM_MASK); }
inline uint32_t seg_phys(uint16_t seg, uint16_t off) { return (uint32_t(seg) * 16 + off) & MEM_MASK; }

// Little-endian loads and stores at a physical address (no segment wrap).
inline uint16_t peek16(uint32_t a) {
  return uint16_t(MEM[a & MEM_MASK] | (MEM[(a + 1) & MEM_MASK] << 8));
}
inline void poke16(uint32_t a, uint16_t v) {
  MEM[a & MEM_MASK] = uint8_t(v);
  MEM[(a + 1) & MEM_MASK] = uint8_t(v >> 8);
}

// Segment:offset access; multi-byte values wrap inside their segment, as the
// 8086 reads them.
inline uint8_t seg_rd8(uint16_t seg, uint16_t off) { return MEM[seg_phys(seg, off)]; }
inline void seg_wr8(uint16_t seg, uint16_t off, uint8_t v) { MEM[seg_phys(seg, off)] = v; }
inline uint16_t seg_rd16(uint16_t seg, uint16_t off) {
  return uint16_t(seg_rd8(seg, off) | (seg_rd8(seg, uint16_t(off + 1)) << 8));
}
inline void seg_wr16(uint16_t seg, uint16_t off, uint16_t v) {
  seg_wr8(seg, off, uint8_t(v));
  seg_wr8(seg, uint16_t(off + 1), uint8_t(v >> 8));
}

// Data-area offsets inside the first 64 KB (text positions, workspace fields).
// Host is little-endian; memcpy keeps the accesses free of aliasing trouble.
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

// A BASIC address (32-bit data-area offset) as the 8086 reaches it:
// segment DATA_SEG + (A >> 16) * 0x1000, offset A & 0xFFFF.
struct FarAddr {
  uint16_t off;
  uint16_t seg;
};
inline FarAddr basic_far(uint32_t a) {
  return FarAddr{uint16_t(a & 0xFFFF), uint16_t(DATA_SEG + (a >> 16) * 0x1000)};
}

}  // namespace kry
