// The BIOS keyboard: the key buffer in the BIOS data area (head and tail
// words, room for 15 keys of character and scan code), the keyboard
// interrupt that fills it from the host's keys, the keyboard service (read
// a key, is a key waiting, the shift state), and the end of the host's
// input. Sees memory and, in its source, the connected key source.
#pragma once
#include <cstdint>

namespace kry {

namespace bda {
constexpr uint32_t SHIFT_FLAGS = 0x417;
constexpr uint32_t KBD_HEAD = 0x41A;  // offsets from 0x400 of the next key to read
constexpr uint32_t KBD_TAIL = 0x41C;  // and of the next free place
constexpr uint16_t KBD_BUFFER_START = 0x1E;
constexpr uint16_t KBD_BUFFER_END = 0x3E;  // 16 places, one always free
constexpr uint32_t BASE = 0x400;
}  // namespace bda

// An empty buffer and no end of input seen (power-on).
void bios_keyboard_reset();

// The keyboard interrupt: stores one key word (scan code high, character
// low) at the tail; false when the buffer is full.
bool bios_key_store(uint16_t key);

// Moves the keys the host has ready into the buffer while it has room.
// When the buffer is empty, waits at most wait_ms milliseconds for the
// first (0 looks once). A key the buffer has no room for stays with the
// host, so typed-ahead keys are never lost.
void bios_keyboard_fill(int wait_ms);
// The same, without waiting, and only when the host says a look could find
// something (cheap enough for every few statements). Keys that were all
// there from the start come only when the buffer has run empty, so that an
// Escape among them is seen when the keys before it have been read.
void bios_keyboard_tick();

// The tail word: where the next key typed will be stored (offset from
// 0x400).
uint16_t bios_key_tail();

// Service 16h function 1: the key at the head, left in the buffer.
bool bios_key_peek(uint16_t& key);
// Service 16h function 0 without the wait: the key at the head, taken out.
bool bios_key_take(uint16_t& key);
// Service 16h function 2: the shift state, as the key source reports it
// (a terminal reports no shift keys, so there it is always 0).
uint8_t bios_shift_state();

// Whether the host's input has ended and no key is left in the buffer.
bool bios_keyboard_ended();

}  // namespace kry
