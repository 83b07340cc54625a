// The VDU stream: parameter counts and their right-aligned buffer, the
// abandoned sequence, the disabled screen, and exactly which bytes the
// printer sees.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "basic/runtime/workspace.h"
#include "basic/screen/screen_state.h"
#include "basic/screen/vdu_stream.h"
#include "pc/dos/dos_files.h"
#include "support/test_machine.h"

namespace kry {
namespace {

void send(std::initializer_list<int> bytes) {
  for (int b : bytes) vdu_write(uint8_t(b));
}

TEST(VduStream, ParameterCountsOfEveryCode) {
  // code: parameters; every other code takes none
  const std::pair<int, int> counts[] = {{1, 1},  {17, 1}, {22, 1}, {27, 1}, {18, 2}, {31, 2},
                                        {28, 4}, {29, 4}, {19, 5}, {25, 5}, {24, 8}, {23, 9}};
  for (int code = 0; code < 32; ++code) {
    int want = 0;
    for (auto [c, n] : counts)
      if (c == code) want = n;
    EXPECT_EQ(VDU_PARAM_COUNTS[code], want) << code;
  }
}

TEST(VduStream, ParametersEndAtTheNinthByte) {
  test::start_machine("P");
  // VDU 24's eight bytes fill positions 2 to 9; nothing is drawn in text modes.
  send({24, 1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(DATA[ws::VDU_PENDING_COUNT], 1);
  EXPECT_EQ(DATA[ws::VDU_PENDING_CODE], 24);
  send({8});
  EXPECT_EQ(DATA[ws::VDU_PENDING_COUNT], 0);
  for (unsigned i = 0; i < 8; ++i) EXPECT_EQ(DATA[ws::VDU_PARAMS + 1 + i], i + 1) << i;
  EXPECT_EQ(vdu_param_word(8, 2), 0x0403);
  // A two-parameter code leaves its bytes in the last two places.
  send({31, 9, 4});
  EXPECT_EQ(DATA[ws::VDU_PARAMS + 7], 9);
  EXPECT_EQ(DATA[ws::VDU_PARAMS + 8], 4);
}

TEST(VduStream, AResetQueueAbandonsTheSequence) {
  test::start_machine("P");
  send({23, 1, 0});
  EXPECT_EQ(DATA[ws::VDU_PENDING_COUNT], 7);
  vdu_reset_queue();
  test::CapturedOutput out;
  send({'O', 'K'});
  EXPECT_EQ(out.finish(), "OK");
}

TEST(VduStream, ADisabledScreenTakesParametersAndOnlyCodesOneAndSix) {
  test::start_machine("P");
  test::CapturedOutput out;
  send({21, 'A', 17, 1, 12, 6, 'B'});
  EXPECT_EQ(out.finish(), "B");
  EXPECT_EQ(DATA[ws::TEXT_ATTR], 7);  // the 1 was VDU 17's, and VDU 17 was ignored
}

TEST(VduStream, ThePrinterSeesCharactersCursorCodesAndVduOnesByte) {
  test::start_machine("P");
  const std::string path = test::scratch_drive() + "/printer.txt";
  ASSERT_TRUE(dos_set_device_sink(4, path));
  send({1, 'x'});                                  // echo off: nothing at all
  send({2, 'A', 17, 'y', 1, 'Z', 8, 9, 10, 11, 13, 12, 7, 14, 15});
  send({21, 'B', 8, 1, 'C', 31, 'q', 'r', 6});     // disabled: characters and codes 8-13 still
  send({27, 'D', 3, 'E'});                         // VDU 27's byte is not echoed
  dos_set_device_sink(4, "");
  std::ifstream in(path, std::ios::binary);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), std::string("AZ\x08\x09\x0A\x0B\x0D\x0C" "B\x08" "C"));
}

}  // namespace
}  // namespace kry
