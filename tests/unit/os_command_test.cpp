// The command interpreter's table search and argument readers, and the
// *EXEC file as the read-character routine takes it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "basic/os/command_args.h"
#include "basic/os/io_vectors.h"
#include "basic/os/os_command.h"
#include "basic/os/star_table.h"
#include "basic/runtime/errors.h"
#include "machine_fixture.h"
#include "pc/dos/dos_files.h"
#include "scratch_drive.h"

namespace kry {
namespace {

using test::put_text;

std::string rest_at(uint16_t p) {
  std::string s;
  while (DATA[p] != CR) s += char(DATA[p++]);
  return s;
}

TEST(StarTable, AbbreviationsAndFullWords) {
  test::start_machine();
  struct Case {
    const char* text;
    const char* entry;  // nullptr: no entry fits
    const char* rest;   // what the handler's argument starts with
  };
  const Case cases[] = {
      {"BYE", "BYE", ""},          {"bye", "BYE", ""},           {"B.", "BYE", ""},
      {"cd \\work", "CD", " \\work"}, {"Cd \\work", "CD", " \\work"}, {"C.\\work", "CD", "\\work"},
      {"CDX", "CD", "X"},          {"CH.", "CHDIR", ""},         {"D.", "DIR", ""},
      {"DR.", "DRIVE", ""},        {"DE.", "DELETE", ""},        {"DEL X", "DEL", " X"},
      {"DELX", "DEL", "X"},        {"DELETE", "DELETE", ""},     {"E.", "EDIT", ""},
      {"ER.", "ERASE", ""},        {"ERA", "ERA", ""},           {"ES.", "ESC", ""},
      {"EX.", "EXEC", ""},         {"EG.", "EGA", ""},           {"F.", "FX", ""},
      {"FX15", "FX", "15"},        {"H.", "HELP", ""},           {"K.", "KEY", ""},
      {"L.", "LOAD", ""},          {"LO.", "LOAD", ""},          {"LOC.", "LOCK", ""},
      {"M.", "MD", ""},            {"MK.", "MKDIR", ""},         {"O.", "OPT", ""},
      {"Q.", "QUIT", ""},          {"R.", "RENAME", ""},         {"REN", "REN", ""},
      {"RENAMEX", "RENAME", "X"},  {"RD", "RD", ""},             {"RM.", "RMDIR", ""},
      {"RU.", "RUN", ""},          {"S.FILE 1000 +20", "SAVE", "FILE 1000 +20"},
      {"SAVEFILE", "SAVE", "FILE"}, {"SP.", "SPOOL ", ""},       {"SPOOL X", "SPOOL ", "X"},
      {"SPOOLON X", "SPOOLON", " X"}, {"SPOOL", "SPOOL", ""},     {"spoolX", "SPOOL", "X"},
      {"T.", "TYPE", ""},          {"TV", "TV", ""},             {"U.", "UNLOCK", ""},
      {"\xC2YE", "BYE", ""},       // bit 7 is cleared before the comparison
      {"COPY A B", nullptr, nullptr}, {"A", nullptr, nullptr},   {"ZAP", nullptr, nullptr},
      {"BY", nullptr, nullptr},    {"{", nullptr, nullptr},      {"", nullptr, nullptr},
      {".", nullptr, nullptr},     {"X.", nullptr, nullptr},     {"HEL", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    uint16_t p = put_text(c.text);
    const StarEntry* e = match_star_command(p);
    if (!c.entry) {
      EXPECT_EQ(e, nullptr) << c.text;
      EXPECT_EQ(p, ws::LINE_BUFFER) << c.text;
      continue;
    }
    ASSERT_NE(e, nullptr) << c.text;
    EXPECT_EQ(e->name, c.entry) << c.text;
    EXPECT_EQ(rest_at(p), c.rest) << c.text;
  }
}

TEST(CommandArgs, FoldUpper) {
  const std::pair<uint8_t, uint8_t> cases[] = {
      {'a', 'A'}, {'z', 'Z'}, {'A', 'A'},  {'5', '5'},  {' ', ' '},  {'`', '@'},
      {'{', '['}, {0x7F, 0x5F}, {0xE1, 'A'}, {0xC1, 'A'}, {0xAE, '.'}, {0x80, 0x00},
  };
  for (auto [in, out] : cases) EXPECT_EQ(fold_upper(in), out) << int(in);
}

TEST(CommandArgs, ReadDecimal) {
  test::start_machine();
  struct Case {
    const char* text;
    uint16_t value;
    const char* rest;
  };
  const Case cases[] = {
      {"  123  X", 123, "X"}, {"15,1", 15, ",1"},    {"", 0, ""},         {"-5", 0, "-5"},
      {"12a", 12, "a"},       {"65535", 65535, ""}, {"65536", 0, ""},    {"70000 ", 4464, ""},
      {"\xB1", 0, "\xB1"},    // digits are not folded
  };
  for (const Case& c : cases) {
    uint16_t p = put_text(c.text);
    EXPECT_EQ(read_decimal(p), c.value) << c.text;
    EXPECT_EQ(rest_at(p), c.rest) << c.text;
  }
}

TEST(CommandArgs, ReadHex) {
  test::start_machine();
  struct Case {
    const char* text;
    uint32_t value;
    unsigned digits;
    const char* rest;
  };
  const Case cases[] = {
      {"  1f2E  X", 0x1F2E, 4, "X"},
      {"B8000000 +FA0", 0xB8000000, 8, "+FA0"},
      {"123456789", 0x23456789, 9, ""},  // the highest digit is shifted out
      {"00001000", 0x1000, 8, ""},
      {"", 0, 0, ""},
      {"G1", 0, 0, "G1"},
      {"FF", 0xFF, 2, ""},
      {"\xB1\xC1", 0x1A, 2, ""},  // each character is folded first
  };
  for (const Case& c : cases) {
    uint16_t p = put_text(c.text);
    const HexNumber n = read_hex(p);
    EXPECT_EQ(n.value, c.value) << c.text;
    EXPECT_EQ(n.digits, c.digits) << c.text;
    EXPECT_EQ(rest_at(p), c.rest) << c.text;
  }
}

// File commands on a scratch drive S:.
struct FileCommandTest : test::ScratchDriveTest {
  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir + "/" + name, std::ios::binary) << bytes;
  }
  static int error_of_command(const std::string& text) {
    try {
      os_command(put_text(text));
    } catch (const BasicError& e) {
      return e.number;
    }
    return -1;
  }
  // What the read-character routine takes from the *EXEC file until none
  // is open.
  static std::string read_all() {
    std::string s;
    for (uint8_t c; read_exec_char(c);) s += char(c);
    return s;
  }
};

TEST_F(FileCommandTest, FileFeedsInputUntilItsEndThenCloses) {
  write("IN.KRY", std::string("AB\r\0Z", 5));
  write("OTHER.KRY", "XY");
  EXPECT_EQ(error_of_command("EXEC S:IN"), -1);
  const uint16_t h = ld16(ws::EXEC_HANDLE);
  EXPECT_GE(h, 5);
  uint8_t c = 0;
  ASSERT_TRUE(read_exec_char(c));
  EXPECT_EQ(c, 'A');
  // A second *EXEC while one is active changes nothing.
  EXPECT_EQ(error_of_command("EX. S:OTHER"), -1);
  EXPECT_EQ(ld16(ws::EXEC_HANDLE), h);
  EXPECT_EQ(read_all(), std::string("B\r\0Z", 4));
  EXPECT_EQ(ld16(ws::EXEC_HANDLE), 0);
  // The file is closed: the handle is free again.
  EXPECT_EQ(error_of_command("EXEC S:OTHER"), -1);
  EXPECT_EQ(ld16(ws::EXEC_HANDLE), h);
  EXPECT_EQ(read_all(), "XY");
}

TEST_F(FileCommandTest, EmptyFileGivesOneZeroAndCloses) {
  write("EMPTY.KRY", "");
  EXPECT_EQ(error_of_command("EXEC S:EMPTY"), -1);
  EXPECT_EQ(read_all(), std::string(1, '\0'));
}

TEST_F(FileCommandTest, MissingFileAndEscape) {
  EXPECT_EQ(error_of_command("EXEC S:NONE"), 214);
  EXPECT_EQ(ld16(ws::EXEC_HANDLE), 0);
  write("IN.KRY", "ABC");
  EXPECT_EQ(error_of_command("EXEC S:IN"), -1);
  const uint16_t h = ld16(ws::EXEC_HANDLE);
  // Escape abandons the file.
  DATA[ws::OS_FLAGS] |= osf::ESCAPE_PENDING;
  try {
    poll_pending();
    ADD_FAILURE() << "no Escape";
  } catch (const BasicError& e) {
    EXPECT_EQ(e.number, 17);
  }
  EXPECT_EQ(ld16(ws::EXEC_HANDLE), 0);
  EXPECT_TRUE(dos_close(h).failed());
  uint8_t c;
  EXPECT_FALSE(read_exec_char(c));
}

TEST_F(FileCommandTest, RenameWhoseFirstNameFillsTheBufferLeavesTheKeyStrings) {
  // 59 characters and ".KRY" use the whole name buffer: the second name has
  // no room, and the key strings after the buffer stay as they are.
  DATA[ws::KEY_STRINGS] = 3;
  EXPECT_EQ(error_of_command("REN " + std::string(59, 'N') + " X"), 204);
  EXPECT_EQ(error_of_command("REN " + std::string(59, 'N')), 204);
  EXPECT_EQ(DATA[ws::KEY_STRINGS], 3);
}

TEST_F(FileCommandTest, RunWritesTheTailAndFindsTheCommandProcessor) {
  const uint32_t psp_base = uint32_t(PSP_SEG) * 16;
  EXPECT_EQ(error_of_command("RUN true"), -1);
  char tail[8];
  copy_from_memory(psp_base + psp::TAIL_LENGTH, tail, 8);
  EXPECT_EQ(std::string(tail, 8), "\x06/Ctrue\r");
  EXPECT_EQ(ld16(ws::EXEC_BLOCK), rd16(psp_base + psp::ENVIRONMENT));
  EXPECT_EQ(error_of_command("true " + std::string(119, 'x')), -1);
  EXPECT_EQ(rd8(psp_base + psp::TAIL_LENGTH), 126);
  EXPECT_EQ(rd8(psp_base + psp::TAIL + 126), CR);
  EXPECT_EQ(error_of_command("true " + std::string(120, 'x')), err::STRING_TOO_LONG);
  // COMSPEC names the program that runs; only the exact upper-case name
  // counts, and without one the processor is \COMMAND.COM on the current
  // drive.
  const uint32_t env = para_phys(rd16(psp_base + psp::ENVIRONMENT));
  // The variables, each ended by a zero; the block's zeros end them all.
  auto set_environment = [&](std::string_view vars) {
    fill_memory(env, 0, 256);
    copy_to_memory(env, vars.data(), vars.size());
  };
  set_environment("COMSPEC=C:\\NOPE.COM");
  EXPECT_EQ(error_of_command("RUN true"), 214);
  constexpr char other_names[] = "comspec=C:\\NOPE.COM\0XCOMSPEC=C:\\NOPE.COM";
  set_environment(std::string_view(other_names, sizeof other_names - 1));
  EXPECT_EQ(error_of_command("RUN true"), -1);
  EXPECT_EQ(error_of_command("DRIVE S:"), -1);
  EXPECT_EQ(error_of_command("RUN true"), 214);
}

}  // namespace
}  // namespace kry
