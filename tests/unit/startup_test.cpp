// Start-up: the command-tail copy, the memory-size switch and the workspace.
#include <gtest/gtest.h>

#include <string>

#include "basic/runtime/basic_stack.h"
#include "basic/runtime/module_code.h"
#include "basic/runtime/workspace.h"
#include "machine_fixture.h"
#include "basic/os/io_vectors.h"

namespace kry {
namespace {

std::string copied_tail() {
  std::string s;
  for (uint16_t p = ws::STRING_ACCUMULATOR; DATA[p] != CR; ++p) s += char(DATA[p]);
  return s;
}

constexpr uint32_t DEFAULT_HIMEM = (uint32_t(DOS_TOP_SEG) - 0x2000 - 0xC0 - DATA_SEG) * 16;

struct TailCase {
  const char* tail;
  const char* copied;
  uint16_t n;
  uint32_t himem;
  uint16_t himem_sp;
};

TEST(StartUp, CommandTailAndMemorySize) {
  const TailCase cases[] = {
      {"", "", 0, DEFAULT_HIMEM, uint16_t(DEFAULT_HIMEM % 16 ? 65520 + DEFAULT_HIMEM % 16 : 0)},
      {" /64 PROG X=1", "PROG X=1", 64, 65536, 0},
      {"/Q PROG", "/Q PROG", 0, DEFAULT_HIMEM, 0},
      {"/ Q PROG", "/Q PROG", 0, DEFAULT_HIMEM, 0},
      {"/100 PROG /Q", "PROG /Q", 0, DEFAULT_HIMEM, 0},
      {"/200", "", 200, 204800, 0},
      {"/0 X", "/X", 0, DEFAULT_HIMEM, 0},
      {"/ 32 A", "A", 32, 32768, 32768},
      {"A=1/2", "A=1", 2, 8192, 8192},  // a switch inside an expression; 2 KB is raised to 8
      {"/65536 P", "/P", 0, DEFAULT_HIMEM, 0},  // the value is read modulo 65,536
      {"/2000 P", "P", 2000, (uint32_t(DOS_TOP_SEG) - 0xC0 - DATA_SEG) * 16, 0},
  };
  for (const TailCase& c : cases) {
    test::start_machine(c.tail);
    EXPECT_EQ(copied_tail(), c.copied) << c.tail;
    EXPECT_EQ(memory_layout().requested_kb, c.n) << c.tail;
    EXPECT_EQ(himem_value(), c.himem) << c.tail;
    if (c.himem <= 65536) {
      EXPECT_EQ(ld16(ws::HIMEM_SP), c.himem_sp) << c.tail;
    }
  }
}

TEST(StartUp, StackWindowBelowAHighHimem) {
  test::start_machine("/200");
  EXPECT_EQ(ld16(ws::HIMEM_SP), 0);
  EXPECT_EQ(g_interp.stack.base, 204800u - 65536);
  stack_set_himem(0x10008);
  EXPECT_EQ(himem_value(), 0x10008u);
  EXPECT_EQ(ld16(ws::HIMEM_SP), 65528);
  EXPECT_EQ(g_interp.stack.base % 16, 0u);
}

TEST(StartUp, WorkspaceFields) {
  test::start_machine("PROG");
  EXPECT_EQ(ld32(ws::AT_PERCENT), 0x90Au);
  EXPECT_EQ(DATA[ws::OPTION_BYTE], 0x37);
  EXPECT_EQ(ld16(ws::ERROR_MESSAGE), code::NOTICE_LINE);
  EXPECT_EQ(DATA[ws::POLL_COUNTDOWN], 20);
  EXPECT_EQ(ld16(ws::PAGE), 0x0900);
  EXPECT_EQ(ld16(ws::CHAN_BUFFER_SEG), uint16_t(memory_layout().memory_top - 0x110));
  EXPECT_EQ(ld32(iov::WRITE_CHAR), stub_far(BuiltIn::WriteChar));
  // exec_block: offsets 80h, 5Ch, 6Ch, each with the PSP's segment.
  EXPECT_EQ(ld16(ws::EXEC_BLOCK + 2), 0x80);
  EXPECT_EQ(ld16(ws::EXEC_BLOCK + 4), PSP_SEG);
  EXPECT_EQ(ld16(ws::EXEC_BLOCK + 10), 0x6C);
  EXPECT_EQ(ld16(ws::EXEC_BLOCK + 12), PSP_SEG);
  // The service table: nine JMP entries, each reaching its trap stub.
  for (unsigned i = 0; i < 9; ++i) {
    uint32_t at = code_phys(uint16_t(3 * i));
    ASSERT_EQ(MEM[at], 0xE9);
    uint16_t target = uint16_t(3 * i + 3 + rd16(at + 1));
    EXPECT_EQ(target, stub_offset(BuiltIn(i)));
    EXPECT_EQ(MEM[code_phys(target)], 0x0F);
    EXPECT_EQ(MEM[code_phys(target + 2)], i);
  }
}

TEST(StartUp, CheckRoomAndFreeSpace) {
  test::start_machine("/16");
  test::load_program_text("");
  const uint16_t heap_top = ld16(ws::HEAP_TOP);
  // The stack may come down to 506 bytes above heap_top, rounded down to paragraphs.
  stack_empty();
  EXPECT_EQ(free_space(), 16 * 1024 - 510);
  const uint32_t heap_addr = (uint32_t(heap_top) - DATA_SEG) * 16;
  g_interp.stack.sp = heap_addr + 506 - g_interp.stack.base + 15;
  EXPECT_NO_THROW(check_room());
  g_interp.stack.sp -= 16;
  EXPECT_THROW(check_room(), BasicError);
  // A push past the bottom of the window is "No room" too.
  stack_set_himem(0x20000);
  g_interp.stack.sp = 8;
  try {
    stack_push(8);
    FAIL();
  } catch (const BasicError& e) {
    EXPECT_EQ(e.number, 0);
  }
}

}  // namespace
}  // namespace kry
