// The statements that only write VDU sequences: MODE, CLS, CLG, COLOUR,
// GCOL, PLOT, MOVE, DRAW and VDU (everything through the write-character
// vector, so *OPT and *SPOOL see it too); and PUT, to the display's and
// the other I/O ports.
#include "basic/os/io_vectors.h"
#include "basic/runtime/main_loop.h"
#include "basic/runtime/workspace.h"
#include "basic/statements/statements.h"
#include "basic/values/evaluator.h"
#include "pc/bios/ports.h"

namespace kry {
namespace {

constexpr uint8_t VDU_CLG = 16, VDU_COLOUR = 17, VDU_GCOL = 18, VDU_PLOT = 25, VDU_MODE = 22,
                  VDU_CLS = 12;
constexpr uint8_t PLOT_MOVE = 4, PLOT_DRAW = 5;

void send(uint8_t b) { write_char_vector(b); }
void send_word(int32_t v) {
  send(uint8_t(v));
  send(uint8_t(v >> 8));
}

// x, y after a comma-separated PLOT code: the two words.
uint16_t plot(uint8_t k, uint16_t p) {
  const int32_t x = eval_integer(p);
  check_comma(p);
  const int32_t y = eval_integer(p);
  send(VDU_PLOT);
  send(k);
  send_word(x);
  send_word(y);
  return p;
}

}  // namespace

uint16_t stmt_mode(uint16_t p) {
  const int32_t n = eval_integer(p);
  send(VDU_MODE);
  send(uint8_t(n));
  DATA[ws::COUNT] = 0;
  return p;
}

uint16_t stmt_cls(uint16_t p) {
  send(VDU_CLS);
  DATA[ws::COUNT] = 0;
  return p;
}

uint16_t stmt_clg(uint16_t p) {
  send(VDU_CLG);
  return p;
}

uint16_t stmt_colour(uint16_t p) {
  const int32_t n = eval_integer(p);
  send(VDU_COLOUR);
  send(uint8_t(n));
  return p;
}

uint16_t stmt_gcol(uint16_t p) {
  const int32_t a = eval_integer(p);
  check_comma(p);
  const int32_t n = eval_integer(p);
  send(VDU_GCOL);
  send(uint8_t(a));
  send(uint8_t(n));
  return p;
}

uint16_t stmt_plot(uint16_t p) {
  const int32_t k = eval_integer(p);
  check_comma(p);
  return plot(uint8_t(k), p);
}

uint16_t stmt_move(uint16_t p) { return plot(PLOT_MOVE, p); }
uint16_t stmt_draw(uint16_t p) { return plot(PLOT_DRAW, p); }

// PUT port, value: the value's low byte to an I/O port.
uint16_t stmt_put(uint16_t p) {
  const int32_t port = eval_integer(p);
  check_comma(p);
  port_out(uint16_t(port), uint8_t(eval_integer(p)));
  return p;
}

uint16_t stmt_vdu(uint16_t p) {
  // Each value's low byte; ";" sends its second byte too. A separator may
  // end the list.
  while (!end_of_statement(p)) {
    const int32_t v = eval_integer(p);
    send(uint8_t(v));
    p = skip_spaces(p);
    if (DATA[p] == ',') {
      ++p;
    } else if (DATA[p] == ';') {
      send(uint8_t(v >> 8));
      ++p;
    }
  }
  return p;
}

}  // namespace kry
