// Lays out the module's code segment: service table, trap stubs and texts.
#include "basic/runtime/module_code.h"

#include <array>
#include <string_view>

#include "basic/program/keyword_table.h"

namespace kry {
namespace {

// Fills the emulated code segment so that far pointers and 16-bit offsets can reach built-in
// routines and constant texts. The order of OwnText and BuiltIn fixes the positions: own_offsets
// lays the texts end to end, stub_offset spaces the stubs four bytes apart, and
// install_module_code writes at those same offsets. start_up calls it before it stores the notice
// line's offset as the current message.
struct OwnDef {
  uint8_t number;
  std::string_view text;
};
// The rows must stand in the order of OwnText, which indexes them; the static_assert below checks
// their count, not their order.
constexpr OwnDef OWN[] = {
    {0, std::string_view("\x86\x08")},  // LINE space
    {98, "Wrap"},
    {189, "Access denied"},
    {192, "Too many open files"},
    {196, "File exists"},
    {198, "Disk full"},
    {199, "Disk fault"},
    {201, "Disk read only"},
    {202, "Device fault"},
    {204, "Bad name"},
    {205, "Bad drive"},
    {206, "Bad directory"},
    {214, "File not found"},
    {222, "Channel"},
    {251, "Bad key"},
    {253, "Bad string"},
    {254, "Bad command"},
};
static_assert(std::size(OWN) == size_t(OwnText::Count));

constexpr std::string_view NOTICE_END = " for Linux\r\n";

constexpr std::array<uint16_t, size_t(OwnText::Count)> own_offsets() {
  std::array<uint16_t, size_t(OwnText::Count)> o{};
  uint16_t at = code::OWN_TEXTS;
  for (size_t i = 0; i < o.size(); ++i) {
    o[i] = at;
    // One byte more than the text, for the zero put_text adds: the two-byte first text at 0x0800
    // puts "Wrap" at 0x0803 and the third text at 0x0808.
    at = uint16_t(at + OWN[i].text.size() + 1);
  }
  return o;
}
constexpr auto OWN_OFFSETS = own_offsets();

void put_text(uint16_t at, std::string_view t) {
  copy_to_memory(code_phys(at), t.data(), t.size());
  wr8(code_phys(uint16_t(at + t.size())), 0);
}

}  // namespace

uint8_t own_text_number(OwnText t) { return OWN[size_t(t)].number; }
uint16_t own_text_offset(OwnText t) { return OWN_OFFSETS[size_t(t)]; }

uint16_t message_text_offset(unsigned n) {
  return uint16_t(code::KEYWORD_TABLE + message_offset(n));
}

BuiltIn built_in_at(uint32_t far_ptr) {
  if ((far_ptr >> 16) != CODE_SEG) return BuiltIn::Count;
  uint16_t off = uint16_t(far_ptr);
  // Only the first byte of a stub counts: offset 0x0028 gives (0x28 - 0x20) / 4 = 2, RaiseError,
  // while 0x0029 names nothing.
  if (off < code::STUBS || (off - code::STUBS) % 4 != 0) return BuiltIn::Count;
  unsigned i = (off - code::STUBS) / 4;
  return i < unsigned(BuiltIn::Count) ? BuiltIn(i) : BuiltIn::Count;
}

// What Alt-A to Alt-Z and then Alt-/ type, each a length byte and text.
constexpr std::string_view ALT_KEYWORD_TABLE[] = {
    "AUTO", "RENUMBER", "COLOUR", "DRAW", "ELSE", "FOR", "GOTO", "DEG", "INPUT", "RAD",
    "CHAIN", "LIST", "MODE", "NEXT", "OLD\r", "PLOT", "LOCAL", "RUN\r", "STEP", "THEN",
    "UNTIL", "VDU", "RESTORE", "PROC", "REPEAT", "END", "PRINT",
};

void install_module_code() {
  // Service table: each entry is a near JMP to its stub.
  for (unsigned i = 0; i < code::SERVICE_COUNT; ++i) {
    uint16_t at = uint16_t(code::SERVICE_TABLE + 3 * i);
    uint16_t target = stub_offset(BuiltIn(i));
    // A near jump counts from the instruction after it: entry 1 at offset 3 goes to 0x0024, so rel
    // is 0x0024 - 6 = 0x001E.
    uint16_t rel = uint16_t(target - (at + 3));
    wr8(code_phys(at), 0xE9);
    wr16(code_phys(uint16_t(at + 1)), rel);
  }
  // Stubs: host trap 0F 0F n, then RETF.
  for (unsigned i = 0; i < unsigned(BuiltIn::Count); ++i) {
    uint16_t at = stub_offset(BuiltIn(i));
    const uint8_t stub[4] = {0x0F, 0x0F, uint8_t(i), 0xCB};
    copy_to_memory(code_phys(at), stub, sizeof stub);
  }
  auto table = keyword_table();
  copy_to_memory(code_phys(code::KEYWORD_TABLE), table.data(), table.size());
  for (size_t i = 0; i < std::size(OWN); ++i) put_text(OWN_OFFSETS[i], OWN[i].text);
  uint16_t alt = code::ALT_KEYWORDS;
  for (std::string_view k : ALT_KEYWORD_TABLE) {
    wr8(code_phys(alt), uint8_t(k.size()));
    copy_to_memory(code_phys(uint16_t(alt + 1)), k.data(), k.size());
    alt = uint16_t(alt + 1 + k.size());
  }
  put_text(code::NOTICE_LINE, VERSION_LINE);
  // Starts on the zero that ended the version line and overwrites it, so the two read as one text.
  put_text(uint16_t(code::NOTICE_LINE + VERSION_LINE.size()), NOTICE_END);
}

}  // namespace kry
