// The line editor over typed keys: what the buffer holds and what the echo
// wrote; the keys a test on standard input cannot type (Ctrl-J, the
// repeated Up and Down) and the ends of a full line; the timed read.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "basic/os/keyboard_input.h"
#include "pc/dos/dos_clock.h"
#include "basic/os/line_editor.h"
#include "basic/runtime/errors.h"
#include "basic/runtime/workspace.h"
#include "support/test_machine.h"

namespace kry {
namespace {

constexpr uint16_t LEFT = 0x4B00, RIGHT = 0x4D00, UP = 0x4800, DOWN = 0x5000, INS = 0x5200;

class LineEditor : public ::testing::Test {
 protected:
  void SetUp() override { test::start_machine(); }
  test::ScriptedKeys& keys() { return test::test_host().keys; }
  std::string line() {
    std::string s;
    for (uint16_t p = ws::LINE_BUFFER; DATA[p] != CR && p < ws::LINE_BUFFER + 256; ++p) s += char(DATA[p]);
    return s;
  }
  // Types the keys, then Return, and reads the line; the echo is kept.
  std::string edit(std::initializer_list<uint16_t> typed) {
    for (uint16_t k : typed) keys().keys.push_back(k);
    keys().keys.push_back(0x1C0D);
    test::CapturedOutput out;
    read_line(ws::LINE_BUFFER);
    echo = out.finish();
    return line();
  }
  std::string echo;
};

TEST_F(LineEditor, CtrlJDeletesToTheEndAndCtrlUToTheStart) {
  EXPECT_EQ(edit({'A', 'B', 'C', 'D', LEFT, LEFT, 0x0A}), "AB");
  EXPECT_EQ(edit({'A', 'B', 'C', 'D', LEFT, LEFT, 0x15}), "CD");
  EXPECT_EQ(edit({'A', 'B', 0x7300, 0x0A}), "");  // Ctrl-Left, then Ctrl-J at the start
  EXPECT_EQ(edit({'A', 'B', 0x7300, 'X', 0x7400, 'Y'}), "XABY");
}

TEST_F(LineEditor, UpAndDownMoveByTheWindowWidth) {
  std::string typed(100, 'a');
  keys().type(typed);
  EXPECT_EQ(edit({UP, 'X', DOWN, 'Y'}), std::string(20, 'a') + "X" + std::string(80, 'a') + "Y");
}

TEST_F(LineEditor, EchoRedrawsAnInsertionAndLeavesTheLine) {
  EXPECT_EQ(edit({'A', 'B', 'C', LEFT, LEFT, 'X'}), "AXBC");
  EXPECT_EQ(echo, "ABC\b\bXBC \b\b\bBC\n");
  EXPECT_EQ(edit({INS, 'A', 'B', 'C', LEFT, LEFT, 'X', INS}), "AXC");
  // Overwrite mode stays until Ins again; it was toggled back above.
  EXPECT_FALSE(DATA[ws::OS_FLAGS] & osf::OVERWRITE);
  // Right at the end and Left at the start change nothing.
  EXPECT_EQ(edit({'A', RIGHT, LEFT, LEFT, 0x08, 'B'}), "BA");
}

TEST_F(LineEditor, AFullLineRingsAndAnInsertionLosesItsLastCharacter) {
  keys().type(std::string(254, 'a') + "bz");
  EXPECT_EQ(edit({}), std::string(254, 'a') + "b");
  EXPECT_EQ(echo.substr(255, 2), "\a\n");
  keys().type(std::string(254, 'a') + "b");
  EXPECT_EQ(edit({0x7300, 'X'}), "X" + std::string(254, 'a'));
}

TEST_F(LineEditor, EscapeWritesTheRestOfTheLineThenRaisesEscape) {
  keys().keys = {'A', 'B', LEFT, 0x011B, 'Z'};
  test::CapturedOutput out;
  int number = -1;
  try {
    read_line(ws::LINE_BUFFER);
  } catch (const BasicError& e) {
    number = e.number;
  }
  EXPECT_EQ(number, 17);
  EXPECT_EQ(out.finish(), "AB\bB\r");
  EXPECT_FALSE(DATA[ws::OS_FLAGS] & osf::ESCAPE_PENDING);
  EXPECT_TRUE(keys().keys.empty());  // waiting input discarded
}

TEST_F(LineEditor, UnderEscOffEscapeIsOnlyEchoed) {
  DATA[ws::OS_FLAGS] |= osf::ESCAPE_DISABLED;
  // The 27 is echoed as VDU 27, which shows the next key as a character;
  // a key that is a VDU parameter is not stored.
  EXPECT_EQ(edit({'A', 0x011B, 'B'}), "A");
  EXPECT_EQ(echo, "AB\n");
}

TEST_F(LineEditor, AKeyStringIsTypedAndItsHighCharactersStored) {
  // Key 1 types "|!A" as *KEY stores it: 0xC1 marked as ordinary.
  DATA[ws::KEY_STRINGS + 1] = 1;
  DATA[ws::KEY_STRINGS + 2] = 0xC1;
  for (unsigned i = 3; i < 25; ++i) DATA[ws::KEY_STRINGS + i] = 0;
  EXPECT_EQ(edit({0x3B00, 0x4700}), "\xc1\x82");  // F1's string, then Home with none
}

TEST(TimedRead, WaitsTheTimeWithoutAKeyAndLooksOnceForZero) {
  test::start_machine();
  test::test_host().keys.ends = false;
  KeyRead key;
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(read_char_timed(0, key));
  EXPECT_FALSE(read_char_timed(30, key));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_GE(ms, 280);
  EXPECT_LT(ms, 1000);
  test::test_host().keys.keys = {'k'};
  ASSERT_TRUE(read_char_timed(30, key));
  EXPECT_EQ(key.code, 'k');
}

TEST(TimedRead, AWaitAcrossMidnightEndsOnTime) {
  test::start_machine();
  test::test_host().keys.ends = false;
  ASSERT_TRUE(dos_set_time(23, 59, 59, 80));
  KeyRead key;
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_FALSE(read_char_timed(50, key));
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_GE(ms, 450);
  EXPECT_LT(ms, 1500);
  EXPECT_LT(dos_clock_centiseconds(), 100u);  // past midnight
}

TEST(KeyStrings, ADamagedAreaGivesPlainCodes) {
  test::start_machine();
  for (unsigned i = 0; i < 24; ++i) DATA[ws::KEY_STRINGS + i] = 0;
  EXPECT_EQ(key_string_offset(23), 23);
  DATA[ws::KEY_STRINGS + 0] = 250;  // key 0's text runs past the area's end
  EXPECT_EQ(key_string_offset(1), -1);
  test::test_host().keys.keys = {0x3B00};
  EXPECT_EQ(read_char().code, 0x91);  // F1's plain code
  // Strings using exactly the 232 characters fit.
  DATA[ws::KEY_STRINGS + 0] = 232;
  EXPECT_EQ(key_string_offset(23), 255);
}

}  // namespace
}  // namespace kry
