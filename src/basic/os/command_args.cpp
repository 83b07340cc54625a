// read_decimal and read_hex over command text.
#include "basic/os/command_args.h"

#include "basic/program/char_class.h"

namespace kry {

uint16_t read_decimal(uint16_t& p) {
  p = skip_spaces(p);
  uint16_t v = 0;
  // The cast wraps the value at each digit, so "70000" comes back as 4464.
  for (uint8_t c; (c = DATA[p]) >= '0' && c <= '9'; p = uint16_t(p + 1))
    v = uint16_t(v * 10 + (c - '0'));
  p = skip_spaces(p);
  return v;
}

HexNumber read_hex(uint16_t& p) {
  p = skip_spaces(p);
  HexNumber n{0, 0};
  // Leading zeros count too: "000010" gives value 10h but digits 6, enough for read_range to take
  // it as segment and offset.
  for (int d; (d = hex_digit(fold_upper(DATA[p]))) >= 0; p = uint16_t(p + 1), ++n.digits)
    n.value = n.value << 4 | unsigned(d);
  p = skip_spaces(p);
  return n;
}

}  // namespace kry
