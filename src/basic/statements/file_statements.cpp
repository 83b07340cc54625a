// The statements on channels: BPUT#, CLOSE#, and the records of PRINT#,
// INPUT# and READ#. A number's record is its five bytes (W least
// significant byte first, then E); a string's is its bytes and a CR.
#include "basic/os/channels.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/main_loop.h"
#include "basic/statements/statements.h"
#include "basic/values/evaluator.h"
#include "basic/variables/variables.h"

namespace kry {
namespace {

// Longest string record read: a 256th byte that is not a CR gives the
// empty string.
constexpr unsigned STRING_RECORD_LIMIT = 256;

inline uint16_t channel_at(uint16_t& p) { return uint16_t(eval_channel(p)); }

// The next item of a record list: after spaces, "," is consumed.
inline bool next_item(uint16_t& p) {
  p = skip_spaces(p);
  if (DATA[p] != ',') return false;
  ++p;
  return true;
}

StringRef read_string_record(uint16_t channel) {
  uint8_t* acc = DATA + ws::STRING_ACCUMULATOR;
  for (unsigned n = 0; n < STRING_RECORD_LIMIT; ++n) {
    const uint8_t c = bget(channel).byte;
    if (c == CR) return StringRef{ws::STRING_ACCUMULATOR, n};
    acc[n] = c;
  }
  return StringRef{ws::STRING_ACCUMULATOR, 0};
}

}  // namespace

uint16_t stmt_bput(uint16_t p) {
  const uint16_t channel = channel_at(p);
  check_comma(p);
  bput(channel, uint8_t(eval_integer(p)));
  return p;
}

uint16_t stmt_close(uint16_t p) {
  close_channel(channel_at(p));
  return p;
}

uint16_t print_to_channel(uint16_t p) {
  const uint16_t channel = channel_at(p);
  while (next_item(p)) {
    const Value v = eval_expr(p);
    if (v.is_string()) {
      for (uint32_t i = 0; i < v.str.len; ++i) bput(channel, DATA[v.str.addr + i]);
      bput(channel, CR);
    } else {
      uint8_t bytes[5];
      to_bytes(v.num, bytes);
      for (uint8_t b : bytes) bput(channel, b);
    }
  }
  return p;
}

uint16_t input_from_channel(uint16_t p) {
  const uint16_t channel = channel_at(p);
  while (next_item(p)) {
    p = skip_spaces(p);
    const VarRef r = get_or_create_var(p);
    if (r.type & 0x80) {
      store_string(r, read_string_record(channel));
    } else {
      uint8_t bytes[5];
      for (uint8_t& b : bytes) b = bget(channel).byte;
      store_number(r, from_bytes(bytes));
    }
  }
  return p;
}

}  // namespace kry
