// The statements that hand text to the OS-command vector: a "*" line (the
// rest of the line, colons included, is the command) and OSCLI (a string
// expression, copied to the string accumulator with a CR after it).
#include "basic/os/io_vectors.h"
#include "basic/program/text_scan.h"
#include "basic/statements/statement_table.h"
#include "basic/statements/statements.h"
#include "basic/values/evaluator.h"

namespace kry {

uint16_t stmt_star(uint16_t p) {
  const uint16_t cr = scan_to_cr(p);
  os_command_vector(p);
  return start_line(uint16_t(cr + 1));
}

uint16_t stmt_oscli(uint16_t p) {
  string_to_accumulator(eval_string(p));
  os_command_vector(ws::STRING_ACCUMULATOR);
  return p;
}

}  // namespace kry
