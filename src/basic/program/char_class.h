// The classes of characters in program text, from one table: what may
// start and continue a variable name, the type suffixes, the indirection
// operators, hexadecimal digits.
#pragma once
#include <array>
#include <cstdint>

namespace kry {

namespace cc {
constexpr uint8_t NAME = 0x01;         // continues a name: digits, @, letters, "_", "`"
constexpr uint8_t INITIAL = 0x02;      // starts a dynamic variable's name: letters, "_", "`"
constexpr uint8_t DIGIT = 0x04;
constexpr uint8_t HEX = 0x08;          // 0-9 and A-F
constexpr uint8_t SUFFIX = 0x10;       // "$" and "%"
constexpr uint8_t BINARY_INDIRECTION = 0x20;  // "?", "!" and "|" after a numeric name
constexpr uint8_t UNARY_INDIRECTION = 0x40;   // those and "$" before an address
}  // namespace cc

constexpr std::array<uint8_t, 256> character_classes() {
  std::array<uint8_t, 256> t{};
  for (unsigned c = '0'; c <= '9'; ++c) t[c] = cc::NAME | cc::DIGIT | cc::HEX;
  for (unsigned c = 'A'; c <= 'Z'; ++c) t[c] = cc::NAME | cc::INITIAL;
  for (unsigned c = 'a'; c <= 'z'; ++c) t[c] = cc::NAME | cc::INITIAL;
  for (unsigned c = 'A'; c <= 'F'; ++c) t[c] |= cc::HEX;
  t['_'] = t['`'] = cc::NAME | cc::INITIAL;
  t['@'] = cc::NAME;
  t['$'] = cc::SUFFIX | cc::UNARY_INDIRECTION;
  t['%'] = cc::SUFFIX;
  t['?'] = t['!'] = t['|'] = cc::BINARY_INDIRECTION | cc::UNARY_INDIRECTION;
  return t;
}
constexpr std::array<uint8_t, 256> CHAR_CLASS = character_classes();

inline bool is_name_char(uint8_t c) { return CHAR_CLASS[c] & cc::NAME; }
inline bool is_name_initial(uint8_t c) { return CHAR_CLASS[c] & cc::INITIAL; }
inline bool is_digit(uint8_t c) { return CHAR_CLASS[c] & cc::DIGIT; }
inline bool is_binary_indirection(uint8_t c) { return CHAR_CLASS[c] & cc::BINARY_INDIRECTION; }
inline bool is_unary_indirection(uint8_t c) { return CHAR_CLASS[c] & cc::UNARY_INDIRECTION; }
// The value of an upper-case hexadecimal digit, -1 for any other character.
inline int hex_digit(uint8_t c) {
  if (!(CHAR_CLASS[c] & cc::HEX)) return -1;
  return c <= '9' ? c - '0' : c - 'A' + 10;
}

}  // namespace kry
