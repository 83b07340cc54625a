// The string functions: ASC, LEN, CHR$, STR$, VAL, LEFT$, MID$, RIGHT$,
// INSTR and STRING$. Results are built in the string_accumulator; a string
// argument waits on the stack while a count after it is evaluated.
#include <cstring>

#include "basic/numbers/number_conversion.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/main_loop.h"
#include "basic/runtime/workspace.h"
#include "basic/values/evaluator.h"
#include "basic/values/function_routines.h"
#include "basic/values/pending_operands.h"

namespace kry {

namespace {

// The routines take their arguments through the evaluator, whose own string work may overwrite the
// accumulator, so a string needed after a later evaluation is pushed first and popped back after
// it. Each push must be matched by a pop or drop before the routine returns. Built results are
// references to the accumulator, not copies.
inline uint8_t* accumulator() { return DATA + ws::STRING_ACCUMULATOR; }
inline Value acc_string(unsigned len) { return Value::string(StringRef{ws::STRING_ACCUMULATOR, len}); }

// The string argument of LEFT$( RIGHT$( MID$(, saved while the count is
// evaluated, then restored to the accumulator.
struct StringAndCount {
  StringRef s;
  unsigned k;  // the count's low byte
};
// Leaves the closing bracket to the caller, because MID$ may have a third argument. The count
// wraps at 256: -1 becomes 255 and 256 becomes 0.
StringAndCount string_then_count(uint16_t& p) {
  StringRef s = eval_string(p);
  check_comma(p);
  push_string(s, 0);
  const int32_t n = eval_integer(p);
  s = pop_string_to_accumulator();
  return StringAndCount{s, unsigned(n) & 0xFF};
}

}  // namespace

Value fn_asc(uint16_t& p) {
  StringRef s = eval_string_factor(p);
  return int_value(s.len == 0 ? -1 : s.bytes()[0]);
}
Value fn_len(uint16_t& p) { return int_value(eval_string_factor(p).len); }
Value fn_chr(uint16_t& p) {
  accumulator()[0] = uint8_t(eval_integer_factor(p));
  return acc_string(1);
}

Value fn_str(uint16_t& p) {
  p = skip_spaces(p);
  if (DATA[p] == '~') {
    ++p;
    return acc_string(format_hex(eval_number_factor(p), accumulator()));
  }
  Num n = eval_number_factor(p);
  uint32_t word = ld32(ws::AT_PERCENT);
  // With a zero top byte in @% the whole word is replaced, so its lower bytes have no effect.
  if ((word >> 24) == 0) word = 0x00000900;
  return acc_string(format_number(n, word, accumulator()));
}

Num val_of_text(uint16_t q) {
  q = skip_spaces(q);
  bool minus = DATA[q] == '-';
  if (minus || DATA[q] == '+') ++q;
  uint8_t c = DATA[q];
  // One sign is taken and no spaces after it, so "--5" and "- 5" both give 0.
  if (!((c >= '0' && c <= '9') || c == '.')) return int_num(0);
  size_t used = 0;
  Num n = read_number(DATA + q, used);
  return minus ? negate(n) : n;
}

Value fn_val(uint16_t&p) {
  string_to_accumulator(eval_string_factor(p));
  return Value::number(val_of_text(ws::STRING_ACCUMULATOR));
}

Value fn_left(uint16_t& p) {
  StringAndCount a = string_then_count(p);
  check_bracket(p);
  return acc_string(a.k < a.s.len ? a.k : a.s.len);
}

Value fn_right(uint16_t& p) {
  StringAndCount a = string_then_count(p);
  check_bracket(p);
  unsigned len = a.s.len;
  if (a.k >= len) return acc_string(len);
  // "HELLO" with count 2 moves two bytes down from offset 3, giving "LO"; the ranges may overlap,
  // hence memmove.
  std::memmove(accumulator(), accumulator() + (len - a.k), a.k);
  return acc_string(a.k);
}

Value fn_mid(uint16_t& p) {
  StringAndCount a = string_then_count(p);
  unsigned len = a.s.len;
  // Positions count from 1, and 0 acts as 1. "HELLO" from 3 leaves 5 - 2 = 3 bytes, "LLO"; a start
  // past the end leaves nothing.
  if (a.k > len) {
    len = 0;
  } else if (a.k > 1) {
    len -= a.k - 1;
    std::memmove(accumulator(), accumulator() + (a.k - 1), len);
  }
  p = skip_spaces(p);
  if (DATA[p] == ',') {
    ++p;
    push_string(StringRef{ws::STRING_ACCUMULATOR, uint16_t(len)}, 0);
    unsigned n = unsigned(eval_integer(p)) & 0xFF;
    pop_string_to_accumulator();
    if (n < len) len = n;
  }
  check_bracket(p);
  return acc_string(len);
}

Value fn_instr(uint16_t& p) {
  StringRef a = eval_string(p);
  check_comma(p);
  push_string(a, 0);
  StringRef b = eval_string(p);
  unsigned start = 0;
  p = skip_spaces(p);
  if (DATA[p] == ',') {
    ++p;
    // The second string now lies above the first on the stack and must come off before the first
    // can be read there.
    push_string(b, 0);
    unsigned n = unsigned(eval_integer(p)) & 0xFFFF;
    b = pop_string_to_accumulator();
    start = n == 0 ? 0 : n - 1;
  }
  check_bracket(p);
  const unsigned la = pending_string_length(), lb = b.len;
  const uint8_t* ta = pending_string_bytes();
  const uint8_t* tb = b.bytes();
  int32_t found = 0;
  // An empty search string gives 0. These tests also keep la - lb from going below zero.
  if (start < la && lb != 0 && lb <= la) {
    // Candidates are the places of the first byte, found a block at a time.
    const unsigned last = la - lb;
    // "NA" in "BANANA": last is 4, memchr finds the N at 2, the rest matches, and the result is 3.
    // Stopping at last keeps the comparison inside the first string.
    for (unsigned i = start; i <= last; ++i) {
      const void* hit = std::memchr(ta + i, tb[0], last - i + 1);
      if (!hit) break;
      i = unsigned(static_cast<const uint8_t*>(hit) - ta);
      if (std::memcmp(ta + i + 1, tb + 1, lb - 1) == 0) {
        found = int32_t(i + 1);
        break;
      }
    }
  }
  // Dropped only now, because ta points into the stack during the search.
  drop_string();
  return int_value(found);
}

Value fn_string(uint16_t& p) {
  int32_t n = eval_integer(p);
  check_comma(p);
  StringRef s = eval_string(p);
  check_bracket(p);
  uint8_t* acc = accumulator();
  std::memmove(acc, s.bytes(), s.len);
  unsigned k = unsigned(n) & 0xFF, len = s.len;
  if (k == 0) return acc_string(0);
  if (k == 1 || len == 0) return acc_string(len);
  unsigned total = k * len;
  for (unsigned i = len; i < total; ++i) {
    // Tested before each write, so no byte past the 255th is stored, however large total is.
    if (i >= 255) raise_error(err::STRING_TOO_LONG);
    // Copying from len bytes back repeats the pattern: "AB" three times fills offsets 2 to 5 from
    // 0 to 3.
    acc[i] = acc[i - len];
  }
  return acc_string(total);
}

}  // namespace kry
