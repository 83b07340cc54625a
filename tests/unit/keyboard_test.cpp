// The key decoder's sequences, the BIOS key buffer and DOS direct console
// input over it.
#include <gtest/gtest.h>

#include <string>

#include "host/key_decoder.h"
#include "pc/bios/keyboard.h"
#include "basic/os/io_vectors.h"
#include "pc/dos/dos_console.h"
#include "pc/dos/dos_vectors.h"
#include "pc/memory.h"
#include "support/test_machine.h"

namespace kry {
namespace {

using host::decode_key;

struct Case {
  const char* bytes;
  uint16_t key;
  size_t used;
};

TEST(KeyDecoder, SequencesOfCommonTerminals) {
  const Case cases[] = {
      {"\x1b[A", 0x4800, 3},      {"\x1b[B", 0x5000, 3},      {"\x1b[C", 0x4D00, 3},
      {"\x1b[D", 0x4B00, 3},      {"\x1bOA", 0x4800, 3},      {"\x1bOD", 0x4B00, 3},
      {"\x1b[H", 0x4700, 3},      {"\x1b[F", 0x4F00, 3},      {"\x1b[1~", 0x4700, 4},
      {"\x1b[4~", 0x4F00, 4},     {"\x1b[7~", 0x4700, 4},     {"\x1b[8~", 0x4F00, 4},
      {"\x1b[2~", 0x5200, 4},     {"\x1b[3~", 0x5300, 4},     {"\x1b[5~", 0x4900, 4},
      {"\x1b[6~", 0x5100, 4},     {"\x1bOP", 0x3B00, 3},      {"\x1bOS", 0x3E00, 3},
      {"\x1b[11~", 0x3B00, 5},    {"\x1b[15~", 0x3F00, 5},    {"\x1b[17~", 0x4000, 5},
      {"\x1b[21~", 0x4400, 5},    {"\x1b[[A", 0x3B00, 4},     {"\x1b[[E", 0x3F00, 4},
      {"\x1b[1;2P", 0x5400, 6},   {"\x1b[1;5P", 0x5E00, 6},   {"\x1b[1;3P", 0x6800, 6},
      {"\x1b[21;2~", 0x5D00, 7},  {"\x1b[21;5~", 0x6700, 7},  {"\x1b[21;3~", 0x7100, 7},
      {"\x1bO2P", 0x5400, 4},     {"\x1b[1;5D", 0x7300, 6},   {"\x1b[1;5C", 0x7400, 6},
      {"\x1b[1;5H", 0x7700, 6},   {"\x1b[1;5F", 0x7500, 6},   {"\x1b[5;5~", 0x8400, 6},
      {"\x1b[6;5~", 0x7600, 6},   {"\x1bOd", 0x7300, 3},      {"\x1b[1;2D", 0x4B00, 6},
      {"\x1b[Z", 0x0F00, 3},      {"\x1b" "a", 0x1E00, 2},    {"\x1bZ", 0x2C00, 2},
      {"\x1b" "1", 0x7800, 2},    {"\x1b" "0", 0x8100, 2},    {"\x1b-", 0x8200, 2},
      {"\x1b/", 0x3500, 2},       {"\x1b\x1b[A", 0x011B, 1},  {"\x1b[99~", 0, 5},
      {"\x1b[24~", 0, 5},         {"\x1b[27;3;97~", 0x1E00, 10}, {"\x1b[27;3;49~", 0x7800, 10},         {"\x1b!", 0x011B, 1},       {"\x1bOM", 0x1C0D, 3},
  };
  for (const Case& c : cases) {
    const std::string s = c.bytes;
    const auto d = decode_key(reinterpret_cast<const uint8_t*>(s.data()), s.size(), true, true);
    EXPECT_EQ(d.key, c.key) << "sequence " << s.substr(1);
    EXPECT_EQ(d.used, c.used) << "sequence " << s.substr(1);
  }
}

TEST(KeyDecoder, IncompleteSequencesWaitOrStandAlone) {
  const uint8_t esc[] = {0x1b, '[', '1', ';'};
  for (size_t n = 1; n <= 4; ++n) {
    EXPECT_EQ(decode_key(esc, n, true, true).used, 0u) << n;  // more may follow
    const auto alone = decode_key(esc, n, false, true);      // the input ended
    EXPECT_EQ(alone.key, 0x011B) << n;
    EXPECT_EQ(alone.used, 1u) << n;
  }
  // A run of sequence bytes without an end gives up at a bound.
  std::string endless = "\x1b[" + std::string(40, '1');
  EXPECT_EQ(decode_key(reinterpret_cast<const uint8_t*>(endless.data()), endless.size(), true, true).key,
            0x011B);
}

TEST(KeyDecoder, PlainBytesReturnAndText) {
  // The second argument: the bytes come from standard input that is not
  // a terminal.
  auto one = [](std::string s, bool stream, bool more = false) {
    return decode_key(reinterpret_cast<const uint8_t*>(s.data()), s.size(), more, !stream);
  };
  EXPECT_EQ(one("A", true).key, 'A');
  EXPECT_EQ(one(std::string(1, '\0'), true).key, 0x0300);  // NUL: Ctrl-@
  EXPECT_EQ(one("\x7f", true).key, 0x7F);
  EXPECT_EQ(one("\x08", true).key, 0x0E08);
  EXPECT_EQ(one("\t", true).key, 0x0F09);
  EXPECT_EQ(one("\n", true).key, 0x1C0D);   // standard input: a line feed is Return
  EXPECT_EQ(one("\n", false).key, 0x0A);    // a terminal: Ctrl-J
  EXPECT_EQ(one("\r\n", true).used, 2u);    // CR LF is one Return
  EXPECT_EQ(one("\r", true, true).used, 0u);
  EXPECT_EQ(one("\r", false).key, 0x1C0D);
  EXPECT_EQ(one("\xc2\xa3", true).key, 156);   // the pound sign in the PC set
  EXPECT_EQ(one("\xe2\x96\x88", true).key, 219);  // full block
  // Not PC text: taken and ignored.
  EXPECT_EQ(one("\xe2\x82\xac", true).key, 0);    // euro sign, not in the PC set
  EXPECT_EQ(one("\xe2\x82\xac", true).used, 3u);
  EXPECT_EQ(one("\xff", true).key, 0);
  EXPECT_EQ(one("\xff", true).used, 1u);
  EXPECT_EQ(one("\xc3(", true).used, 1u);         // broken off: the next byte is its own
  EXPECT_EQ(one("\xc0\x80", true).key, 0);        // overlong
  EXPECT_EQ(one("\xe2\x82", true, true).used, 0u);
  EXPECT_EQ(one("\xe2\x82", true, false).used, 2u);
  // Not from a terminal, ESC and a letter are Escape and the letter; the
  // sequences stay keys.
  EXPECT_EQ(one("\x1b" "B", true).key, 0x011B);
  EXPECT_EQ(one("\x1b" "B", true).used, 1u);
  EXPECT_EQ(one("\x1bOP", true).key, 0x3B00);
}

class BiosKeyboard : public ::testing::Test {
 protected:
  void SetUp() override { test::start_machine(); }
  test::ScriptedKeys& keys() { return test::test_host().keys; }
};

TEST_F(BiosKeyboard, BufferHoldsFifteenKeysAndTheRestWaitWithTheHost) {
  for (int i = 0; i < 20; ++i) keys().keys.push_back(uint16_t('a' + i));
  bios_keyboard_fill(0);
  EXPECT_EQ(rd16(bda::KBD_HEAD), bda::KBD_BUFFER_START);
  EXPECT_EQ(rd16(bda::KBD_TAIL), bda::KBD_BUFFER_START + 30);
  EXPECT_EQ(keys().keys.size(), 5u);
  EXPECT_EQ(rd16(bda::BASE + bda::KBD_BUFFER_START), 'a');
  std::string got;
  uint8_t c;
  while (dos_direct_input(c)) got += char(c);
  EXPECT_EQ(got, "abcdefghijklmnopqrst");
  EXPECT_TRUE(dos_input_ended());
  // The head and tail wrapped round the buffer.
  EXPECT_EQ(rd16(bda::KBD_HEAD), rd16(bda::KBD_TAIL));
}

TEST_F(BiosKeyboard, ExtendedKeyIsZeroThenItsScanCode) {
  keys().keys = {0x3B00, 'x'};
  uint8_t c = 1;
  ASSERT_TRUE(dos_direct_input(c));
  EXPECT_EQ(c, 0);
  ASSERT_TRUE(dos_direct_input(c));
  EXPECT_EQ(c, 0x3B);
  ASSERT_TRUE(dos_direct_input(c));
  EXPECT_EQ(c, 'x');
  EXPECT_FALSE(dos_direct_input(c));
  EXPECT_EQ(bios_shift_state(), 0);
}

TEST_F(BiosKeyboard, TheShiftStateIsTheKeySourcesAndLandsInTheFlagsByte) {
  keys().shift = 0x06;  // left Shift and Ctrl
  EXPECT_EQ(bios_shift_state(), 0x06);
  EXPECT_EQ(rd8(bda::SHIFT_FLAGS), 0x06);
  keys().shift = 0;
  EXPECT_EQ(bios_shift_state(), 0);
}

TEST_F(BiosKeyboard, TheExitPutsBackTheVectorsFoundAtStartUp) {
  const uint32_t tick = dos_get_vector(0x1C), chars = dos_get_vector(0x1F);
  dos_set_vector(0x1C, 0x12345678);
  dos_set_vector(0x1F, 0x9ABCDEF0);
  io_restore();
  EXPECT_EQ(dos_get_vector(0x1C), tick);
  EXPECT_EQ(dos_get_vector(0x1F), chars);
}

}  // namespace
}  // namespace kry
