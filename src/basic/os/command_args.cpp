// read_decimal and read_hex over command text.
#include "basic/os/command_args.h"

namespace kry {

uint16_t read_decimal(uint16_t& p) {
  p = skip_spaces(p);
  uint16_t v = 0;
  for (uint8_t c; (c = DATA[p]) >= '0' && c <= '9'; p = uint16_t(p + 1))
    v = uint16_t(v * 10 + (c - '0'));
  p = skip_spaces(p);
  return v;
}

HexNumber read_hex(uint16_t& p) {
  p = skip_spaces(p);
  HexNumber n{0, 0};
  for (;; p = uint16_t(p + 1), ++n.digits) {
    const uint8_t c = fold_upper(DATA[p]);
    unsigned d;
    if (c >= '0' && c <= '9') d = c - '0';
    else if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
    else break;
    n.value = n.value << 4 | d;
  }
  p = skip_spaces(p);
  return n;
}

}  // namespace kry
