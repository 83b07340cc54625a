// The runner's reading of the command line: /Q, the program name, the
// variable switches and the "$=" text.
#include "basic/runtime/command_switches.h"

#include "basic/program/tokeniser.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/print_char.h"
#include "basic/runtime/process_exit.h"
#include "basic/runtime/run_end.h"
#include "basic/runtime/workspace.h"
#include "basic/values/evaluator.h"

namespace kry {
namespace {

// Parses the command line in one left-to-right pass over a host copy: /Q and the program name are
// cut off the front, then each switch is evaluated, stored and cut off in turn. Evaluation works
// in workspace buffers and may throw a BasicError, so a failing switch ends the process with the
// earlier ones already applied.
constexpr int BAD_VARIABLE_LIST_EXIT = 255;
constexpr size_t DOLLAR_TEXT_MAX = 100;

// The value of one switch's expression, by EVAL's own steps: the text
// tokenised into the EVAL buffer and evaluated there.
int32_t evaluate(const std::string& expr) {
  // At most 254 characters are taken, which leaves room for the CR; a longer expression is cut
  // there.
  uint8_t src[256];
  const size_t n = expr.size() < 254 ? expr.size() : 254;
  for (size_t i = 0; i < n; ++i) src[i] = uint8_t(expr[i]);
  src[n] = CR;
  uint8_t text[256];
  const uint8_t* s = src;
  const size_t len = tokenise(s, text, false);
  text[len] = CR;
  poke_block(DATA_BASE + ws::LINE_BUFFER, text, len + 1);
  uint16_t q = ws::LINE_BUFFER;
  return eval_integer(q);
}

[[noreturn]] void switch_failed(const CommandLine& cl, int exit_code, bool bad_letter) {
  if (!cl.quiet) {
    if (bad_letter) print_inline_text("Bad variable list");
    else print_expanded(code_phys(ld16(ws::ERROR_MESSAGE)));
    print_newline();
  }
  process_exit(exit_code);
}

}  // namespace

std::string command_line_text() {
  std::string line;
  for (uint16_t p = ws::STRING_ACCUMULATOR; DATA[p] != CR && p < ws::LINE_BUFFER; ++p)
    line += char(DATA[p]);
  return line;
}

CommandLine read_command_line() {
  CommandLine cl;
  cl.line = command_line_text();
  // The added space ends the last word too, so a search for a space succeeds while text remains.
  // "PROG X=2+3" gives the program PROG, then 2+3 is evaluated and stored at 4 * (88 - 64) = 96.
  std::string rest = cl.line + ' ';
  if (rest.size() >= 2 && rest[0] == '/' && (rest[1] == 'Q' || rest[1] == 'q')) {
    cl.quiet = true;
    rest.erase(0, rest.size() < 3 ? rest.size() : 3);
  }
  const size_t space = rest.find(' ');
  cl.program = rest.substr(0, space);
  rest.erase(0, space + 1);
  for (;;) {
    const size_t sep = rest.find_first_of("=#");
    if (sep == std::string::npos) break;
    char letter = sep > 0 ? rest[sep - 1] : ' ';
    if (letter >= 'a' && letter <= 'z') letter = char(letter - 32);
    if (letter == '$') {
      std::string text = rest.substr(sep + 1, DOLLAR_TEXT_MAX);
      // With nothing but spaces the search gives npos, and npos + 1 wraps to 0, so only the CR is
      // left.
      text.erase(text.find_last_not_of(' ') + 1);
      text += char(CR);
      poke_block(DATA_BASE, reinterpret_cast<const uint8_t*>(text.data()), text.size());
      break;
    }
    if (letter != '@' && (letter < 'A' || letter > 'Z')) switch_failed(cl, BAD_VARIABLE_LIST_EXIT, true);
    const size_t end = rest.find(' ', sep + 1);
    try {
      st32(uint16_t(4 * (letter - 64)), uint32_t(evaluate(rest.substr(sep + 1, end - sep - 1))));
    } catch (const BasicError& e) {
      // Error 0 as an exit code would equal success; this call chooses the code itself and does
      // not return.
      if (e.number == err::NO_ROOM) report_untrapped_error();
      switch_failed(cl, e.number, false);
    }
    rest.erase(0, end + 1);
  }
  return cl;
}

}  // namespace kry
