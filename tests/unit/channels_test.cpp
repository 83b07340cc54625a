// File channels: names read into name_buffer, bar escapes, the bytes of the
// channel buffers in memory, device errors, and the process exit's close.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "basic/os/channels.h"
#include "basic/os/device_errors.h"
#include "basic/os/dos_errors.h"
#include "basic/os/file_names.h"
#include "basic/os/io_vectors.h"
#include "basic/runtime/errors.h"
#include "machine_fixture.h"
#include "scratch_drive.h"
#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_files.h"

namespace kry {
namespace {

using test::put_text;

// Runs f and gives the number of the BasicError it raised. -1 means f returned normally, so a
// comparison with -1 checks that nothing was raised. An exception of another type passes through
// and fails the test.
template <class F>
int error_of(F f) {
  try {
    f();
  } catch (const BasicError& e) {
    return e.number;
  }
  return -1;
}

struct NameCase {
  const char* text;
  bool default_extension;
  const char* stored;  // nullptr: the error is expected
  // With -1 the parse must succeed; if stored is then null, the expected name is text itself, plus
  // .KRY when a default is asked for and has_extension is false. With another value only the error
  // number is compared.
  int error;
  // 0 when the text names no drive, otherwise 1 for A:, 2 for B: in either case of letter.
  uint8_t drive;
  bool path_empty;
  bool has_extension;
  char next;
};

TEST(FileNames, ParsedIntoTheNameBuffer) {
  test::start_machine();
  // The longest name that fits is 63 characters. 59 plus the four of .KRY just fits and 60 raises
  // 204; e63 and e64 test the same limit with an extension already in the text.
  const std::string n59(59, 'N'), n60(60, 'N'), e63 = std::string(59, 'E') + ".TXT",
                    e64 = e63 + "X";
  // A dot in a directory part is no extension, so DIR.X\FILE still gets .KRY, while a bare final
  // dot counts as one and keeps DATA. as it is. In quotes, trailing spaces are dropped, but an
  // inner space, an = or a missing closing quote raises 253. Bar escapes are decoded in the name:
  // |!B is 0x42 + 0x80 = 0xC2 and |Z is 0x1A.
  const NameCase cases[] = {
      {"DATA", true, "DATA.KRY", -1, 0, false, false, '\r'},
      {"DATA", false, "DATA", -1, 0, false, false, '\r'},
      {"DATA.", true, "DATA.", -1, 0, false, true, '\r'},
      {"DIR.X\\FILE", true, "DIR.X\\FILE.KRY", -1, 0, false, false, '\r'},
      {"DIR.X/FILE", true, "DIR.X/FILE.KRY", -1, 0, false, false, '\r'},
      {"  b:\\X.Y  REST", true, "b:\\X.Y", -1, 2, false, true, 'R'},
      {"A:", false, "A:", -1, 1, true, false, '\r'},
      {"LOG=2", true, "LOG.KRY", -1, 0, false, false, '='},
      {"\"NAME  \"  REST", true, "NAME.KRY", -1, 0, false, false, 'R'},
      {"\"A=B\"", true, nullptr, 253, 0, false, false, 0},
      {"\"Q X\"", true, nullptr, 253, 0, false, false, 0},
      {"\"NAME", true, nullptr, 253, 0, false, false, 0},
      {"A|!B|Z", false, "A\xC2\x1A", -1, 0, false, false, '\r'},
      {n59.c_str(), true, nullptr, -1, 0, false, false, '\r'},
      {n60.c_str(), true, nullptr, 204, 0, false, false, 0},
      {e63.c_str(), true, nullptr, -1, 0, false, true, '\r'},
      {e64.c_str(), true, nullptr, 204, 0, false, true, 0},
  };
  for (const NameCase& c : cases) {
    uint16_t p = put_text(c.text);
    FileName f{};
    const int e = error_of([&] { f = parse_file_name(p, c.default_extension); });
    const std::string text = c.text;
    if (c.error != -1) {
      EXPECT_EQ(e, c.error) << text;
      continue;
    }
    ASSERT_EQ(e, -1) << text;
    std::string want = c.stored ? c.stored : text;
    if (!c.stored && c.default_extension && !c.has_extension) want += ".KRY";
    EXPECT_EQ(std::string(stored_name()), want) << text;
    // end is the offset of the terminating zero, so DATA.KRY ends at NAME_BUFFER + 8.
    EXPECT_EQ(f.end, ws::NAME_BUFFER + want.size()) << text;
    EXPECT_EQ(DATA[f.end], 0) << text;
    EXPECT_EQ(f.drive, c.drive) << text;
    EXPECT_EQ(f.path_empty, c.path_empty) << text;
    EXPECT_EQ(f.has_extension, c.has_extension) << text;
    EXPECT_EQ(f.next, uint8_t(c.next)) << text;
    // p must rest on the character reported as next, with the spaces after the name already
    // skipped.
    EXPECT_EQ(DATA[p], uint8_t(c.next)) << text;
  }
}

TEST(FileNames, SecondNameSharesTheBuffer) {
  test::start_machine();
  // The first name takes offsets 0 to 39 and its zero offset 40, so the second starts at 41 and
  // its 22 characters end at 63, the last place allowed. The third, put at the same start, would
  // end at 64 and raises 204.
  uint16_t p = put_text(std::string(40, 'A') + " " + std::string(22, 'B') + " " + std::string(23, 'C'));
  const FileName first = parse_file_name(p, false);
  const FileName second = parse_file_name(p, false, uint16_t(first.end + 1));
  EXPECT_EQ(std::string(stored_name(uint16_t(first.end + 1))), std::string(22, 'B'));
  EXPECT_EQ(second.end, ws::NAME_BUFFER + 63);
  EXPECT_EQ(error_of([&] { parse_file_name(p, false, uint16_t(first.end + 1)); }), 204);
}

TEST(FileNames, BarEscapes) {
  test::start_machine();
  struct Case {
    const char* text;
    uint8_t decoded;
    unsigned used;  // characters after the first that the sequence takes
  };
  // A bar turns @ to _ into 0 to 31, ? into 127, and leaves other characters alone. |! adds 0x80
  // to whatever follows, itself possibly an escape: |!|A is 1 + 0x80 = 0x81. A sequence cut off by
  // the end of the line yields the bar itself and takes nothing more, yet |!| gives 0x7C + 0x80 =
  // 0xFC.
  const Case cases[] = {
      {"x", 'x', 0},     {"|?", 127, 1},     {"|@", 0, 1},       {"|A", 1, 1},
      {"|_", 31, 1},     {"|a", 'a', 1},     {"||", '|', 1},     {"|\"", '"', 1},
      {"|5", '5', 1},    {"|!A", 0xC1, 2},   {"|!|A", 0x81, 3},  {"|!a", 0xE1, 2},
      {"|", '|', 0},     {"|!", '|', 0},     {"|!|", 0xFC, 2},
  };
  for (const Case& c : cases) {
    uint16_t p = put_text(c.text);
    // The first character is passed by value with p already beyond it, hence the 1 in the position
    // check below.
    const uint8_t first = DATA[p++];
    EXPECT_EQ(decode_bar_escape(first, p), c.decoded) << c.text;
    EXPECT_EQ(p, ws::LINE_BUFFER + 1 + c.used) << c.text;
  }
}

struct ChannelTest : test::ScratchDriveTest {
  static uint16_t open(const std::string& name, OpenMode mode) {
    uint16_t p = put_text(name);
    return open_channel(p, mode);
  }
  // Reads the file behind drive S: while the channel may still be open, which separates bytes
  // already written from those waiting in the buffer. A file that cannot be opened also gives an
  // empty string.
  std::string host_file(const std::string& name) const {
    std::ifstream f(dir + "/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  }
  // The three index bytes of handle h's buffer, read from memory.
  static std::string header(uint16_t h) {
    // Each handle owns 256 bytes, indexed by the handle itself: handle 5 starts 1280 bytes into
    // the area.
    const uint32_t at = para_phys(ld16(ws::CHAN_BUFFER_SEG)) + h * 256u;
    char b[16];
    std::snprintf(b, sizeof b, "%02X %02X %02X", rd8(at), rd8(at + 1), rd8(at + 2));
    return b;
  }
  // index counts from the start of the buffer, so the first data byte is at 4.
  static uint8_t data_byte(uint16_t h, unsigned index) {
    return rd8(para_phys(ld16(ws::CHAN_BUFFER_SEG)) + h * 256u + index);
  }
};

TEST_F(ChannelTest, BuffersLieAtTheTopOfTheMemoryBlockAndStartEmpty) {
  // 0x110 paragraphs are 4352 bytes, which is 17 buffers of 256, for handles 0 to 16.
  EXPECT_EQ(ld16(ws::CHAN_BUFFER_SEG), memory_layout().memory_top - 0x110);
  for (uint16_t h = 5; h <= 16; ++h) EXPECT_EQ(header(h), "FF 00 00") << h;
  // A handle never opened reads and writes nothing but "Channel".
  EXPECT_EQ(error_of([] { bput(7, 1); }), 222);
  EXPECT_EQ(error_of([] { bget(7); }), 222);
  EXPECT_EQ(header(7), "FF 00 00");
}

// The header bytes are the index last used, the last index filled from the file and the last index
// written. FF in the first makes the next access start a new buffer, and 00 in the third means
// nothing waits to be written.
TEST_F(ChannelTest, BufferBytesAsTheyMove) {
  const uint16_t h = open("S:BUF", OpenMode::Out);
  ASSERT_EQ(h, 5);
  EXPECT_EQ(ld16(ws::MAX_HANDLE), 5);
  EXPECT_EQ(header(h), "FF 00 00");
  bput(h, 'a');
  bput(h, 'b');
  bput(h, 'c');
  // The fill read nothing (3); positions 4 to 6 hold the bytes.
  EXPECT_EQ(header(h), "06 03 06");
  EXPECT_EQ(data_byte(h, 4), 'a');
  EXPECT_EQ(data_byte(h, 6), 'c');
  // These 249 bytes and the three before them fill indexes 4 to 255. The file stays empty because
  // a full buffer is written only when another byte needs room.
  for (int i = 3; i < 252; ++i) bput(h, uint8_t(i));
  EXPECT_EQ(header(h), "FF 03 FF");
  EXPECT_EQ(host_file("BUF.KRY").size(), 0u);
  bput(h, 0xEE);  // the full buffer goes to the file, the next one starts
  EXPECT_EQ(host_file("BUF.KRY").size(), 252u);
  EXPECT_EQ(header(h), "04 03 04");
  EXPECT_EQ(data_byte(h, 4), 0xEE);
  // Position and length both count the byte still in the buffer: 252 + 1.
  EXPECT_EQ(ptr_get(h), 253u);
  EXPECT_EQ(ext_get(h), 253u);
  // Moving the pointer writes the waiting byte first, then empties the buffer so that the next
  // read fills from the new position.
  ptr_set(h, 1);
  EXPECT_EQ(header(h), "FF 00 00");
  EXPECT_EQ(host_file("BUF.KRY").size(), 253u);
  const ChannelByte b = bget(h);
  EXPECT_EQ(b.byte, 'b');
  EXPECT_FALSE(b.end);
  // 252 bytes from position 1 read: the fill's last index is 255.
  EXPECT_EQ(header(h), "04 FF 00");
  for (unsigned i = 0; i < 252; ++i)
    EXPECT_EQ(data_byte(h, 4 + i), uint8_t(host_file("BUF.KRY")[1 + i])) << i;
  // The fill has read the file up to 253, but the position counts only the bytes handed out.
  EXPECT_EQ(ptr_get(h), 2u);
  close_channel(h);
  EXPECT_EQ(header(h), "FF 00 00");
  EXPECT_EQ(error_of([&] { close_channel(h); }), 222);
}

TEST_F(ChannelTest, ReadAtTheEndReportsItWithoutError) {
  const uint16_t h = open("S:E", OpenMode::Out);
  bput(h, 42);
  ptr_set(h, 0);
  EXPECT_FALSE(eof_test(h));
  EXPECT_EQ(bget(h).byte, 42);
  EXPECT_TRUE(eof_test(h));
  const ChannelByte end = bget(h);
  EXPECT_EQ(end.byte, 0);
  EXPECT_TRUE(end.end);
  // The fill got nothing, so its last index is 3, yet the index used still moved to 4 for the zero
  // handed back.
  EXPECT_EQ(header(h), "04 03 00");
  EXPECT_TRUE(eof_test(h));
}

TEST_F(ChannelTest, FlushWritesNowAndKeepsThePosition) {
  const uint16_t h = open("S:F", OpenMode::Out);
  for (char c : std::string("abcdef")) bput(h, uint8_t(c));
  ptr_set(h, 2);
  EXPECT_EQ(bget(h).byte, 'c');
  // Replaces the d at position 3, inside the part the read has just filled.
  bput(h, 'X');
  flush_buffer(h);
  EXPECT_EQ(host_file("F.KRY"), "abcXef");
  // The flush must not leave the position at the end of the buffered bytes, or Y and Z would land
  // after the f.
  EXPECT_EQ(ptr_get(h), 4u);
  bput(h, 'Y');
  bput(h, 'Z');
  bput(h, '!');
  close_channel(h);
  EXPECT_EQ(host_file("F.KRY"), "abcXYZ!");
}

TEST_F(ChannelTest, LoadFileReadsUpToTheLimit) {
  std::ofstream(dir + "/PROG.KRY") << std::string(100, 'x');
  uint16_t p = put_text("S:PROG");
  // A file longer than the limit is cut short without an error.
  EXPECT_EQ(load_file(p, DATA_BASE + 0x4000, 50), 50u);
  p = put_text("S:PROG");
  EXPECT_EQ(load_file(p, DATA_BASE + 0x4000, 1000), 100u);
  EXPECT_EQ(DATA[0x4000 + 99], 'x');
  p = put_text("S:NONE");
  EXPECT_EQ(error_of([&] { load_file(p, DATA_BASE + 0x4000, 10); }), 214);
  // Neither the loads nor the failed one may leave a channel counted as open.
  EXPECT_EQ(ld16(ws::MAX_HANDLE), 0);
}

TEST_F(ChannelTest, DiskFullDropsTheBufferAndSaysSo) {
  // The host's full device, on a drive of its own (a link to it from the
  // scratch drive would lead out of that drive and is refused).
  DriveRoots roots{};
  roots['S' - 'A'] = dir;
  roots['F' - 'A'] = "/dev";
  dos_files_init(roots);
  const uint16_t h = open("F:FULL.=2", OpenMode::Up);
  ASSERT_GE(h, 5);
  // These only fill the buffer; the 253rd byte forces the write that fails.
  for (int i = 0; i < 252; ++i) bput(h, 1);
  EXPECT_EQ(error_of([&] { bput(h, 1); }), 198);
  EXPECT_EQ(header(h), "FF 00 00");
  // With the buffer dropped there is nothing left to write, so closing raises no second error.
  close_channel(h);
}

TEST_F(ChannelTest, CloseZeroSparesSpoolAndExecAndTheExitClosesThem) {
  const uint16_t a = open("S:A", OpenMode::Out);
  const uint16_t spool = open("S:SPOOL", OpenMode::Out);
  const uint16_t b = open("S:B", OpenMode::Out);
  // This workspace word is what makes close_channel(0) pass over the handle.
  st16(ws::SPOOL_HANDLE, spool);
  bput(a, 'A');
  bput(spool, 'S');
  bput(b, 'B');
  close_channel(0);
  // Back below the first channel handle, although the spool file is still open.
  EXPECT_EQ(ld16(ws::MAX_HANDLE), 4);
  EXPECT_EQ(host_file("A.KRY"), "A");
  EXPECT_EQ(host_file("B.KRY"), "B");
  EXPECT_EQ(host_file("SPOOL.KRY"), "");
  bput(spool, 'T');
  // The spool file lies above max_handle now; the exit still writes it.
  close_every_handle();
  EXPECT_EQ(host_file("SPOOL.KRY"), "ST");
  EXPECT_EQ(error_of([&] { bput(spool, 1); }), 222);
}

TEST(DeviceErrors, RecordedThenRaisedOnce) {
  struct Case {
    uint8_t code, ah;
    int error;
  };
  const Case cases[] = {
      {critical::WRITE_PROTECTED, 0x00, 201},
      {critical::GENERAL_FAILURE, 0x00, 189},
      {critical::WRITE_FAULT, 0x01, 199},
      {critical::WRITE_PROTECTED, 0x80, 202},
  };
  for (const Case& c : cases) {
    test::start_machine();
    record_critical_error(c.code, c.ah);
    // The code is the low byte and ah, with bit 3 set, the high byte: ah 0x80 is stored as 0x88.
    // That bit keeps the word from being zero, which stands for no error recorded.
    EXPECT_EQ(ld16(ws::CRIT_ERROR), c.code | (c.ah | 0x08) << 8);
    EXPECT_EQ(error_of([] { poll_pending(); }), c.error);
    EXPECT_EQ(ld16(ws::CRIT_ERROR), 0);
    EXPECT_EQ(error_of([] { poll_pending(); }), -1);
  }
  // A recorded device error is the one a failed DOS call reports.
  record_critical_error(critical::WRITE_PROTECTED, 0);
  EXPECT_EQ(error_of([] { raise_dos_error(dos_error::FAIL_ON_CRITICAL); }), 201);
  // The first report used up the record, so the same DOS error now gives the general 254.
  EXPECT_EQ(error_of([] { raise_dos_error(dos_error::FAIL_ON_CRITICAL); }), 254);
}

}  // namespace
}  // namespace kry
