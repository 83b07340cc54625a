// A started machine with an empty program, and helpers that tokenise a text
// into a scratch area of the workspace and evaluate or execute it there.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/basic_stack.h"
#include "core/errors.h"
#include "core/main_loop.h"
#include "core/statement_table.h"
#include "core/tokeniser.h"
#include "core/tokens.h"
#include "machine_fixture.h"
#include "values/assignment.h"
#include "values/evaluator.h"
#include "values/number_conversion.h"
#include "values/variables.h"

namespace kry::test {

struct ExprTest : ::testing::Test {
  static constexpr uint16_t SCRATCH = ws::KEY_STRINGS;  // 256 bytes no test uses

  void SetUp() override {
    start_machine();
    load_program_text("");
  }

  // Tokenises text at SCRATCH, ended by CR; returns its position.
  static uint16_t place(const std::string& text, bool statement_start) {
    std::string src = text + "\r";
    const uint8_t* s = reinterpret_cast<const uint8_t*>(src.data());
    size_t n = tokenise(s, DATA + SCRATCH, statement_start);
    DATA[SCRATCH + n] = CR;
    return SCRATCH;
  }

  // Evaluates an expression; `rest` receives what the evaluator left unread.
  static Value eval(const std::string& expr, std::string* rest = nullptr) {
    uint16_t p = place(expr, false);
    Value v = eval_expr(p);
    if (rest) {
      rest->clear();
      while (DATA[p] != CR) rest->push_back(char(DATA[p++]));
    }
    return v;
  }
  static Num num(const std::string& expr) {
    Value v = eval(expr);
    EXPECT_FALSE(v.is_string()) << expr;
    return v.num;
  }
  // The integer an expression gives; fails when the result is a real.
  static int64_t ival(const std::string& expr) {
    Num n = num(expr);
    EXPECT_EQ(n.e, 0) << expr << " gave a real";
    return int32_t(n.w);
  }
  static std::string sval(const std::string& expr) {
    Value v = eval(expr);
    EXPECT_TRUE(v.is_string()) << expr;
    if (!v.is_string()) return "";
    return std::string(reinterpret_cast<const char*>(v.str.bytes()), v.str.len);
  }

  // Executes assignments and DIMs separated by ":".
  static void run(const std::string& statements) {
    uint16_t p = place(statements, true);
    for (;;) {
      while (DATA[p] == ' ' || DATA[p] == ':') ++p;
      uint8_t b = DATA[p];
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
