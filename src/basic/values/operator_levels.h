// The priority levels of the binary operators, and the reading of the
// relational operators.
#pragma once
#include <array>
#include <cstdint>

#include "basic/runtime/main_loop.h"
#include "basic/numbers/real_arith.h"

namespace kry {

inline bool is_relational(uint8_t c) { return c == '<' || c == '=' || c == '>'; }

// A relational operator read at p, one or two of < = > with spaces allowed
// between: the code is the sum of the characters, so "<=" and "=<" are one
// operator. The same character twice is no operator (a "Syntax error").
struct Relational {
  unsigned code;
  bool doubled;
};
inline Relational read_relational(uint16_t& p) {
  const uint8_t c = DATA[p];
  unsigned code = c;
  p = skip_spaces(uint16_t(p + 1));
  const uint8_t c2 = DATA[p];
  if (is_relational(c2)) {
    if (c2 == c) return Relational{0, true};
    code += c2;
    ++p;
  }
  return Relational{code, false};
}
// The numeric operator code of a relational: the sum less 4, ">" alone 0x3C.
inline uint8_t numeric_relational(unsigned code) {
  return code == '>' ? opcode::GT : uint8_t(code - 4);
}

// The level of each operator byte, lowest 1 to highest 6; 0 for a byte that
// is no operator.
constexpr std::array<uint8_t, 256> operator_levels() {
  std::array<uint8_t, 256> t{};
  t[opcode::OR] = t[opcode::EOR] = 1;
  t[opcode::AND] = 2;
  t['<'] = t['='] = t['>'] = 3;
  t['+'] = t['-'] = 4;
  t['*'] = t['/'] = t[opcode::MOD] = t[opcode::DIV] = 5;
  t['^'] = 6;
  return t;
}
constexpr std::array<uint8_t, 256> OPERATOR_LEVEL = operator_levels();
constexpr unsigned RELATIONAL_LEVEL = 3, ADDITION_LEVEL = 4, POWER_LEVEL = 6;

}  // namespace kry
