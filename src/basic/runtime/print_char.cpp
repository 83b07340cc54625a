// print_char, print_newline, print_decimal, print_expanded.
#include "basic/runtime/print_char.h"

#include "basic/program/keyword_table.h"
#include "basic/runtime/workspace.h"
#include "basic/os/io_vectors.h"

namespace kry {

void print_char(uint8_t c) {
  write_char_vector(c);
  if (c == CR) {
    DATA[ws::COUNT] = 0;
  } else if (c > CR) {
    uint8_t count = uint8_t(DATA[ws::COUNT] + 1);
    DATA[ws::COUNT] = count;
    if (count != 0 && count == DATA[ws::WIDTH]) print_newline();
  }
}

void print_text(const uint8_t* s, unsigned n) {
  unsigned i = 0;
  while (i < n) {
    // Characters above CR, up to the one that fills WIDTH, as one run; COUNT
    // is what print_char would have left after them.
    uint8_t count = DATA[ws::COUNT];
    const uint8_t width = DATA[ws::WIDTH];
    unsigned k = i;
    bool full = false;
    while (k < n && s[k] > CR) {
      ++k;
      ++count;
      if (count != 0 && count == width) {
        full = true;
        break;
      }
    }
    if (k == i) {
      print_char(s[i++]);
      continue;
    }
    write_text_vector(s + i, k - i);
    DATA[ws::COUNT] = count;
    if (full) print_newline();
    i = k;
  }
}

void print_newline() {
  print_char(CR);
  print_char(10);
}

void print_decimal(uint16_t n) {
  char digits[5];
  int k = 0;
  while (n) {
    digits[k++] = char('0' + n % 10);
    n /= 10;
  }
  while (k) print_char(uint8_t(digits[--k]));
}

namespace {

// Each character of the zero-terminated text at a, with tokens and phrase
// codes expanded from the keyword table.
template <typename Out>
void expand_text(uint32_t a, Out out) {
  auto table = keyword_table().first(message_table_start());
  for (;; ++a) {
    const uint8_t b = rd8(a);
    if (b == 0) return;
    if (b >= 0x0A && b < 0x80) {
      out(b);
      continue;
    }
    for (size_t i = 0; i < table.size(); ++i) {
      if (table[i] != b) continue;
      for (size_t j = i + 1; j < table.size() && table[j] >= 0x0A && table[j] < 0x80; ++j)
        out(table[j]);
      break;
    }
  }
}

}  // namespace

void print_expanded(uint32_t a) { expand_text(a, print_char); }

std::string expanded_text(uint32_t a) {
  std::string text;
  expand_text(a, [&](uint8_t c) { text += char(c); });
  return text;
}

void print_inline_text(std::string_view text) {
  for (char c : text) print_char(uint8_t(c));
}

}  // namespace kry
