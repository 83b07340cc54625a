// Builds the keyword and message table at compile time from the entry lists.
#include "basic/program/keyword_table.h"

#include <array>
#include <string_view>

#include "basic/program/tokens.h"

namespace kry {
namespace {

// One record before it is laid out as bytes. Keywords, printing-only entries and message phrases
// share this shape, so for a phrase `token` holds its code, 1 to 8. `text` must stay within 0A to
// 7F: the byte form stores no length, and keyword_text in program_listing.cpp ends a text at the
// first byte below 0A or from 80 up.
struct Entry {
  uint8_t token;
  std::string_view text;
  bool conditional;
};

// Short names for the last column of ENTRIES. C makes build() append CONDITIONAL_FLAG after the
// text; with U the next entry's token follows the text directly.
constexpr bool C = true, U = false;

// In search order: within a letter, a keyword that is a prefix of another comes after it.
constexpr Entry ENTRIES[] = {
    {tok::AND, "AND", U}, {tok::ABS, "ABS", U}, {tok::ACS, "ACS", U}, {tok::ADVAL, "ADVAL", U},
    {tok::ASC, "ASC", U}, {tok::ASN, "ASN", U}, {tok::ATN, "ATN", U}, {tok::AUTO, "AUTO", U},
    {tok::BGET, "BGET", C}, {tok::BPUT, "BPUT", C},
    {tok::COLOUR, "COLOUR", U}, {tok::COLOUR, "COLOR", U}, {tok::CALL, "CALL", U},
    {tok::CHAIN, "CHAIN", U}, {tok::CHR_S, "CHR$", U}, {tok::CLEAR, "CLEAR", C},
    {tok::CLOSE, "CLOSE", C}, {tok::CLG, "CLG", C}, {tok::CLS, "CLS", C}, {tok::COS, "COS", U},
    {tok::COUNT, "COUNT", C},
    {tok::DATA, "DATA", U}, {tok::DEG, "DEG", U}, {tok::DEF, "DEF", U}, {tok::DELETE, "DELETE", U},
    {tok::DIV, "DIV", U}, {tok::DIM, "DIM", U}, {tok::DRAW, "DRAW", U},
    {tok::ENDPROC, "ENDPROC", C}, {tok::END, "END", C}, {tok::ENVELOPE, "ENVELOPE", U},
    {tok::ELSE, "ELSE", U}, {tok::EVAL, "EVAL", U}, {tok::ERL, "ERL", C}, {tok::ERROR, "ERROR", U},
    {tok::EOF_, "EOF", C}, {tok::EOR, "EOR", U}, {tok::ERR, "ERR", C}, {tok::EXP, "EXP", U},
    {tok::EXT, "EXT", C},
    {tok::FOR, "FOR", U}, {tok::FALSE, "FALSE", C}, {tok::FN, "FN", U},
    {tok::GOTO, "GOTO", U}, {tok::GET_S, "GET$", U}, {tok::GET, "GET", U}, {tok::GOSUB, "GOSUB", U},
    {tok::GCOL, "GCOL", U},
    {tok::HIMEM, "HIMEM", C},
    {tok::INPUT, "INPUT", U}, {tok::IF, "IF", U}, {tok::INKEY_S, "INKEY$", U},
    {tok::INKEY, "INKEY", U}, {tok::INT, "INT", U}, {tok::INSTR, "INSTR(", U},
    {tok::LIST, "LIST", U}, {tok::LINE, "LINE", U}, {tok::LOAD, "LOAD", U},
    {tok::LOMEM, "LOMEM", C}, {tok::LOCAL, "LOCAL", U}, {tok::LEFT_S, "LEFT$(", U},
    {tok::LEN, "LEN", U}, {tok::LET, "LET", U}, {tok::LOG, "LOG", U}, {tok::LN, "LN", U},
    {tok::MID_S, "MID$(", U}, {tok::MODE, "MODE", U}, {tok::MOD, "MOD", U}, {tok::MOVE, "MOVE", U},
    {tok::NEXT, "NEXT", U}, {tok::NEW, "NEW", C}, {tok::NOT, "NOT", U},
    {tok::OLD, "OLD", C}, {tok::ON, "ON", U}, {tok::OFF, "OFF", U}, {tok::OR, "OR", U},
    {tok::OPENIN, "OPENIN", U}, {tok::OPENOUT, "OPENOUT", U}, {tok::OPENUP, "OPENUP", U},
    {tok::OSCLI, "OSCLI", U},
    {tok::PRINT, "PRINT", U}, {tok::PAGE, "PAGE", C}, {tok::PTR, "PTR", C}, {tok::PI, "PI", C},
    {tok::PLOT, "PLOT", U}, {tok::POINT, "POINT(", U}, {tok::PROC, "PROC", U},
    {tok::POS, "POS", C}, {tok::PUT, "PUT", U},
    {tok::RETURN, "RETURN", C}, {tok::REPEAT, "REPEAT", U}, {tok::REPORT, "REPORT", C},
    {tok::READ, "READ", U}, {tok::REM, "REM", U}, {tok::RUN, "RUN", C}, {tok::RAD, "RAD", U},
    {tok::RESTORE, "RESTORE", U}, {tok::RIGHT_S, "RIGHT$(", U}, {tok::RND, "RND", C},
    {tok::RENUMBER, "RENUMBER", U},
    {tok::STEP, "STEP", U}, {tok::SAVE, "SAVE", U}, {tok::SGN, "SGN", U}, {tok::SIN, "SIN", U},
    {tok::SQR, "SQR", U}, {tok::SPC, "SPC", U}, {tok::STR_S, "STR$", U},
    {tok::STRING_S, "STRING$(", U}, {tok::SOUND, "SOUND", U}, {tok::STOP, "STOP", C},
    {tok::TAN, "TAN", U}, {tok::THEN, "THEN", U}, {tok::TO, "TO", U}, {tok::TAB, "TAB(", U},
    {tok::TRACE, "TRACE", U}, {tok::TIME, "TIME", C}, {tok::TRUE, "TRUE", C},
    {tok::UNTIL, "UNTIL", U}, {tok::USR, "USR", U},
    {tok::VDU, "VDU", U}, {tok::VAL, "VAL", U}, {tok::VPOS, "VPOS", C},
    {tok::WIDTH, "WIDTH", U},
    // Printing only: out of alphabetical order, so never matched.
    {tok::HIMEM_STMT, "HIMEM", U}, {tok::LOMEM_STMT, "LOMEM", U}, {tok::PAGE_STMT, "PAGE", U},
    {tok::PTR_STMT, "PTR", U}, {tok::TIME_STMT, "TIME", U},
    // The message phrases: code byte and text.
    {phrase::MISSING, "Missing ", U}, {phrase::NO_SUCH, "No such ", U}, {phrase::BAD, "Bad ", U},
    {phrase::RANGE, " range", U}, {phrase::VARIABLE, "variable", U}, {phrase::OUT_OF, "Out of", U},
    {phrase::NO, "No ", U}, {phrase::SPACE, " space", U},
};

// Message texts 0 to 45 as stored: phrase codes and tokens are single bytes.
constexpr std::string_view MESSAGES[MESSAGE_COUNT] = {
    std::string_view("\x07room"),              // 0 No room
    std::string_view("\x06\x04"),              // 1 Out of range
    "Size needed",                             // 2
    "Multiple label",                          // 3
    "Mistake",                                 // 4
    std::string_view("\x01,"),                 // 5 Missing ,
    "Type mismatch",                           // 6
    std::string_view("\x07\xA4"),              // 7 No FN
    "",                                        // 8
    std::string_view("\x01\""),                // 9 Missing "
    std::string_view("\x03\xDE"),              // 10 Bad DIM
    std::string_view("\xDE\x08"),              // 11 DIM space
    std::string_view("Not \xEA"),              // 12 Not LOCAL
    std::string_view("\x07\xF2"),              // 13 No PROC
    "Array",                                   // 14
    "Subscript",                               // 15
    "Syntax error",                            // 16
    "Escape",                                  // 17
    "Division by zero",                        // 18
    "String too long",                         // 19
    "Too big",                                 // 20
    "-ve root",                                // 21
    std::string_view("Log\x04"),               // 22 Log range
    "Accuracy lost",                           // 23
    std::string_view("Exp\x04"),               // 24 Exp range
    std::string_view("\x03\xEB"),              // 25 Bad MODE
    std::string_view("\x02\x05"),              // 26 No such variable
    std::string_view("\x01)"),                 // 27 Missing )
    std::string_view("\x03HEX"),               // 28 Bad HEX
    std::string_view("\x02\xA4/\xF2"),         // 29 No such FN/PROC
    std::string_view("\x03" "call"),           // 30 Bad call
    "Arguments",                               // 31
    std::string_view("\x07\xE3"),              // 32 No FOR
    std::string_view("Can't match \xE3"),      // 33 Can't match FOR
    std::string_view("\xE3 \x05"),             // 34 FOR variable
    "",                                        // 35
    std::string_view("\x07\xB8"),              // 36 No TO
    "",                                        // 37
    std::string_view("\x07\xE4"),              // 38 No GOSUB
    std::string_view("\xEE syntax"),           // 39 ON syntax
    std::string_view("\xEE\x04"),              // 40 ON range
    std::string_view("\x02line"),              // 41 No such line
    std::string_view("\x06 \xDC"),             // 42 Out of DATA
    std::string_view("\x07\xF5"),              // 43 No REPEAT
    "",                                        // 44
    std::string_view("\x01#"),                 // 45 Missing #
};

// Counts the bytes that build() will write, because the array's size must be a constant before it
// is filled. The two must change together: a count too small makes build() index past the array,
// which stops the compilation, while one too large leaves unused zeros at the end.
constexpr size_t table_size() {
  size_t n = 0;
  // AND, unconditional, takes 1 + 3 = 4 bytes; BGET, conditional, takes 1 + 4 + 1 = 6.
  for (const Entry& e : ENTRIES) n += 1 + e.text.size() + (e.conditional ? 1 : 0);
  n += 2;  // FF FF
  for (std::string_view m : MESSAGES) n += m.size() + 1;
  return n;
}

// The finished bytes together with the positions noted while writing them, so that no lookup has
// to scan for a message.
struct Built {
  std::array<uint8_t, table_size()> bytes{};
  size_t messages = 0;
  // Counted from the start of `bytes`, not from `messages`, so that an offset indexes
  // keyword_table() directly.
  std::array<size_t, MESSAGE_COUNT> offsets{};
};

constexpr Built build() {
  Built b;
  size_t i = 0;
  // The order of ENTRIES is kept, and it matters to readers that take the first hit: COLOUR and
  // COLOR share a token, and COLOUR is listed because it stands first.
  for (const Entry& e : ENTRIES) {
    b.bytes[i++] = e.token;
    for (char c : e.text) b.bytes[i++] = uint8_t(c);
    if (e.conditional) b.bytes[i++] = CONDITIONAL_FLAG;
  }
  // Two FF bytes close the entries and phrases. The message texts behind them contain token and
  // phrase bytes as well, so a search for a token must not run on into them.
  b.bytes[i++] = 0xFF;
  b.bytes[i++] = 0xFF;
  // Taken after both FF bytes, so it is the offset of message 0 too.
  b.messages = i;
  // Empty texts such as 8 and 35 also get an offset and a terminator, which keeps each message at
  // its own number. Message 0 is the phrase code 07, "room" and 00, six bytes, so message 1 starts
  // six bytes after it.
  for (unsigned n = 0; n < MESSAGE_COUNT; ++n) {
    b.offsets[n] = i;
    // Phrase codes and tokens are copied unexpanded, so whoever prints a message has to expand
    // them. The cast keeps a byte such as A4 at its value where char is signed.
    for (char c : MESSAGES[n]) b.bytes[i++] = uint8_t(c);
    b.bytes[i++] = 0;
  }
  return b;
}

// Being constexpr, it is worked out by the compiler: nothing is built at start-up, and an index
// outside the arrays in build() is a compile error.
constexpr Built TABLE = build();

}  // namespace

// The span views static storage and stays valid for the whole run. It takes in the messages too; a
// caller that wants only the entries cuts it at message_table_start().
std::span<const uint8_t> keyword_table() { return TABLE.bytes; }
size_t message_table_start() { return TABLE.messages; }
// n is not checked here, so it must be below MESSAGE_COUNT.
size_t message_offset(unsigned n) { return TABLE.offsets[n]; }

}  // namespace kry
