// The module's code segment in emulated memory: the 27-byte service table at
// offset 0, the trap stubs that stand for built-in routines, and the constant
// texts that error_message and the print services refer to by offset.
#pragma once
#include <cstdint>
#include <string_view>

#include "pc/memory.h"

namespace kry {

namespace code {
constexpr uint16_t SERVICE_TABLE = 0x0000;  // nine 3-byte jump entries
constexpr uint16_t SERVICE_COUNT = 9;
constexpr uint16_t STUBS = 0x0020;          // 4-byte trap stubs, one per built-in routine
constexpr uint16_t KEYWORD_TABLE = 0x0100;  // keyword table followed by the message table
constexpr uint16_t OWN_TEXTS = 0x0800;      // texts of errors raised with their own message
constexpr uint16_t NOTICE_LINE = 0x0A00;    // REPORT before any error prints this
constexpr uint16_t ERROR_TEXT_BUFFER = 0x0B00;  // texts of errors raised from machine code
constexpr uint16_t ERROR_TEXT_SIZE = 0x100;
constexpr uint16_t ALT_KEYWORDS = 0x0C00;  // the strings of Alt-A to Alt-Z and Alt-/
}  // namespace code

// The version line (*HELP prints it; the notice line begins with it).
constexpr std::string_view VERSION_LINE = "PC KRY BASIC Version 4.82 #200103";

// Built-in routines reachable through far pointers into the code segment. A
// stub is the two-byte host trap 0F 0F, the routine's number and a far return.
enum class BuiltIn : uint8_t {
  // Service table entries, in table order.
  StartUp, Exit, RaiseError, RaiseErrorText, PrintInline, PrintText, CheckProgram, Clear, Run,
  // The default routines behind io_vectors.
  ReadChar, WriteChar, ReadCharTimed, OsCommand,
  Count
};
constexpr uint16_t stub_offset(BuiltIn b) { return uint16_t(code::STUBS + 4 * unsigned(b)); }
constexpr uint32_t stub_far(BuiltIn b) { return (uint32_t(CODE_SEG) << 16) | stub_offset(b); }

// Which built-in a far pointer names, or Count when it names none.
BuiltIn built_in_at(uint32_t far_ptr);

// Own-text errors: number and stored text (tokens and phrase codes as bytes).
enum class OwnText : uint8_t {
  LineSpace, Wrap, AccessDenied, TooManyOpenFiles, FileExists, DiskFull, DiskFault, DiskReadOnly,
  DeviceFault, BadName, BadDrive, BadDirectory, FileNotFound, Channel, BadKey, BadString,
  BadCommand, Count
};
uint8_t own_text_number(OwnText t);
uint16_t own_text_offset(OwnText t);  // offset in the code segment

// Offset in the code segment of message n of the message table.
uint16_t message_text_offset(unsigned n);

// Writes the code segment's contents into memory.
void install_module_code();

inline uint32_t code_phys(uint16_t off) { return seg_phys(CODE_SEG, off); }

}  // namespace kry
