// The keyword table as one constant byte sequence: for each keyword its token,
// its characters and, for a conditional keyword, a 00 flag; entries grouped by
// first letter in search order; five printing-only entries; the eight message
// phrases; FF FF; and then the message table (texts 0 to 45, each ended by 00).
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

namespace kry {

constexpr uint8_t CONDITIONAL_FLAG = 0x00;

// Phrase codes used inside message texts.
namespace phrase {
constexpr uint8_t MISSING = 1, NO_SUCH = 2, BAD = 3, RANGE = 4, VARIABLE = 5, OUT_OF = 6, NO = 7,
                  SPACE = 8;
}

// The whole sequence: keyword entries, phrases, FF FF, message table.
std::span<const uint8_t> keyword_table();
// Index in keyword_table() where the message table begins (just after FF FF).
size_t message_table_start();
// Offset within keyword_table() of message text n (0 to 45).
size_t message_offset(unsigned n);

constexpr unsigned MESSAGE_COUNT = 46;

}  // namespace kry
