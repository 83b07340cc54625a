// A started machine whose program is one scratch line, and helpers that
// tokenise a text into that line and evaluate or execute it there. The
// line lies between PAGE and TOP, so what the evaluator works out is
// remembered as it is for a program: eval() evaluates every expression
// twice, the second time through what the first remembered (in Check mode,
// also compared with the plain path), and both must agree.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "basic/program/tokeniser.h"
#include "basic/program/tokens.h"
#include "basic/runtime/basic_stack.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/main_loop.h"
#include "basic/statements/assignment.h"
#include "basic/statements/dim.h"
#include "basic/values/evaluator.h"
#include "basic/variables/variables.h"
#include "machine_fixture.h"

namespace kry::test {

struct ExprTest : ::testing::Test {
  // The scratch line: REM and room for any tokenised line, so that TOP
  // (and the heap after it) stays put whatever text is placed in it.
  static constexpr unsigned SCRATCH_ROOM = 251;
  static uint16_t scratch() { return uint16_t(page() + 3); }

  void SetUp() override {
    start_machine();
    new_program();
  }

  // The scratch program, loaded afresh (its variables cleared).
  static void new_program() { load_program_text("REM" + std::string(SCRATCH_ROOM - 1, ' ') + "\n"); }

  // Tokenises text into the scratch line, ended by CR; returns its position.
  static uint16_t place(const std::string& text, bool statement_start) {
    std::string src = text + "\r";
    const uint8_t* s = reinterpret_cast<const uint8_t*>(src.data());
    uint8_t out[256];
    const size_t n = tokenise(s, out, statement_start);
    out[n] = CR;
    remember::forget_all(remember::Reason::ProgramChanged);
    copy_to_memory(DATA_BASE + scratch(), out, n + 1);
    return scratch();
  }

  // Evaluates an expression; `rest` receives what the evaluator left unread.
  // The second evaluation must give what the first gave.
  static Value eval(const std::string& expr, std::string* rest = nullptr) {
    const uint16_t at = place(expr, false);
    uint16_t p = at;
    Value first = eval_expr(p);
    const uint16_t first_end = p;
    const std::string first_text = text_of(first);
    p = at;
    Value v = eval_expr(p);
    EXPECT_EQ(p, first_end) << expr << ": the second evaluation ends elsewhere";
    EXPECT_EQ(v.is_string(), first.is_string()) << expr;
    if (v.is_string())
      EXPECT_EQ(text_of(v), first_text) << expr;
    else
      EXPECT_TRUE(v.num == first.num) << expr << ": the second evaluation differs";
    if (rest) {
      rest->clear();
      while (DATA[p] != CR) rest->push_back(char(DATA[p++]));
    }
    return v;
  }
  static std::string text_of(const Value& v) {
    if (!v.is_string()) return "";
    return std::string(reinterpret_cast<const char*>(v.str.bytes()), v.str.len);
  }
  static Num num(const std::string& expr) {
    Value v = eval(expr);
    EXPECT_FALSE(v.is_string()) << expr;
    return v.num;
  }
  // The integer an expression gives; fails when the result is a real.
  static int64_t ival(const std::string& expr) {
    Num n = num(expr);
    EXPECT_EQ(n.e, 0u) << expr << " gave a real";
    return int32_t(n.w);
  }
  static std::string sval(const std::string& expr) {
    Value v = eval(expr);
    EXPECT_TRUE(v.is_string()) << expr;
    return text_of(v);
  }

  // Executes assignments and DIMs separated by ":", once.
  static void run(const std::string& statements) {
    uint16_t p = place(statements, true);
    for (;;) {
      while (DATA[p] == ' ' || DATA[p] == ':') ++p;
      const uint8_t b = DATA[p];
      if (b == CR) return;
      if (b == tok::DIM)
        p = stmt_dim(skip_spaces(uint16_t(p + 1)));
      else if (b == tok::LET)
        p = stmt_let(skip_spaces(uint16_t(p + 1)));
      else
        p = stmt_assignment(p);
    }
  }

  // The error number a statement line or an expression raises, -1 for none.
  template <class F>
  static int error_of(F f) {
    try {
      f();
    } catch (const BasicError& e) {
      return e.number;
    }
    return -1;
  }
  static int run_error(const std::string& s) { return error_of([&] { run(s); }); }
  static int eval_error(const std::string& e) { return error_of([&] { eval(e); }); }

  // The data-area address of a variable's value (or an element's).
  static uint32_t addr_of(const std::string& name) {
    uint16_t p = place(name, false);
    VarLookup l = get_var_ref(p);
    EXPECT_EQ(int(l.result), int(Lookup::Found)) << name;
    return var_phys(l.ref) - DATA_BASE;
  }
  // The data-area address of paragraph n.
  static uint32_t para_addr(uint32_t n) { return (n - DATA_SEG) * 16; }

  static uint16_t heap_top() { return ld16(ws::HEAP_TOP); }
  // Bytes of the data area from a BASIC address.
  static std::string bytes_at(uint32_t addr, unsigned n) {
    std::string s;
    char buf[4];
    for (unsigned i = 0; i < n; ++i) {
      std::snprintf(buf, sizeof buf, i ? " %02X" : "%02X", DATA[addr + i]);
      s += buf;
    }
    return s;
  }
};

}  // namespace kry::test
