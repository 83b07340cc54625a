// The workspace map: the fixed fields at the start of the data area. Every
// field lives in the memory array at its offset, so programs that peek and
// poke see exactly these bytes.
#pragma once
#include <cstdint>

#include "pc/memory.h"

namespace kry {

namespace ws {
constexpr uint16_t AT_PERCENT = 0x0000;      // @%: the print format word
constexpr uint16_t STATIC_INTS = 0x0004;     // A% .. Z% at 4 * (code - 64)
constexpr uint16_t VAR_LIST_HEADS = 0x006C;  // 54 list heads
constexpr uint16_t FN_LIST_HEAD = 0x00D8;
constexpr uint16_t PROC_LIST_HEAD = 0x00DA;
constexpr uint16_t PAGE = 0x00DC;
constexpr uint16_t TOP = 0x00DE;
constexpr uint16_t LOMEM = 0x00E0;
constexpr uint16_t HEAP_TOP = 0x00E2;        // absolute paragraph number
constexpr uint16_t HIMEM_SP = 0x00E4;
constexpr uint16_t ON_ERROR_SP = 0x00E6;
constexpr uint16_t TRACE_LIMIT = 0x00E8;
constexpr uint16_t ON_ERROR_PTR = 0x00EC;
constexpr uint16_t ERROR_MESSAGE = 0x00EE;   // offset of the text in the module code segment
constexpr uint16_t DATA_POINTER = 0x00F0;
constexpr uint16_t ERL = 0x00F2;
constexpr uint16_t STMT_PTR = 0x00F4;
constexpr uint16_t RND_SEED = 0x00F6;        // 5 bytes
constexpr uint16_t COUNT = 0x00FB;
constexpr uint16_t WIDTH = 0x00FC;
constexpr uint16_t ERR = 0x00FD;
constexpr uint16_t OPTION_BYTE = 0x00FE;
constexpr uint16_t STRING_ACCUMULATOR = 0x0100;  // 256 bytes
constexpr uint16_t LINE_BUFFER = 0x0200;         // EVAL and INPUT buffer, 256 bytes
constexpr uint16_t IO_VECTORS = 0x0300;          // 4 far pointers
constexpr uint16_t OS_FLAGS = 0x0310;
constexpr uint16_t CLOCK_HIGH_SEEN = 0x0311;
constexpr uint16_t POLL_COUNTDOWN = 0x0312;
constexpr uint16_t KEY_EXPANSION = 0x0313;
constexpr uint16_t CRIT_ERROR = 0x0318;           // pending device error: code, AH | 08h
constexpr uint16_t KBD_TAIL_SEEN = 0x031A;
constexpr uint16_t SPOOL_HANDLE = 0x031C;
constexpr uint16_t EXEC_HANDLE = 0x031E;
constexpr uint16_t MAX_HANDLE = 0x0320;
constexpr uint16_t TIME_BASE = 0x0322;
constexpr uint16_t OUTPUT_REDIRECT = 0x0326;
constexpr uint16_t CHAN_BUFFER_SEG = 0x0328;
constexpr uint16_t EXEC_BLOCK = 0x032A;          // 7 words
constexpr uint16_t PAGE_COUNT = 0x0338;
constexpr uint16_t TEXT_WINDOW = 0x0339;
constexpr uint16_t TEXT_ATTR = 0x033D;
constexpr uint16_t VDU_PARAMS = 0x033E;
constexpr uint16_t VDU_PENDING_CODE = 0x0347;
constexpr uint16_t VDU_PENDING_COUNT = 0x0348;
constexpr uint16_t GCOL_BG_PATTERN = 0x0349;
constexpr uint16_t GCOL_FG_PATTERN = 0x034A;
constexpr uint16_t SCREEN_CLASS = 0x034B;
constexpr uint16_t GCOL_BG_PLOT = 0x034C;         // word: OR mask high, EOR mask low
constexpr uint16_t GCOL_FG_PLOT = 0x034E;
constexpr uint16_t ORIGIN_X = 0x0350;             // signed words, logical units
constexpr uint16_t ORIGIN_Y = 0x0352;
constexpr uint16_t CUR_X = 0x0354;                // words, device units
constexpr uint16_t CUR_Y = 0x0356;
constexpr uint16_t PREV_X = 0x0358;
constexpr uint16_t PREV_Y = 0x035A;
constexpr uint16_t GWIN = 0x035C;                 // 4 words: left, top, right, bottom
// The PlotWord of the drawing in progress: the first word of exec_block,
// which *RUN sets to the environment segment each time before it uses it.
constexpr uint16_t PLOT_WORD = EXEC_BLOCK;
constexpr uint16_t SAVED_INT1C = 0x0368;
constexpr uint16_t SAVED_INT1F = 0x036C;
constexpr uint16_t SOUND_QUEUE = 0x0370;
constexpr uint16_t DISPLAY_PAGE = 0x039D;
constexpr uint16_t NAME_BUFFER = 0x03C0;
constexpr uint16_t KEY_STRINGS = 0x0400;
constexpr uint16_t USER_CHARS = 0x0500;
constexpr uint16_t END = 0x0900;                 // PAGE at start-up
}  // namespace ws

constexpr uint8_t CR = 0x0D;

// Bit 1 of the option byte: report undefined variables (clear during assembly).
constexpr uint8_t OPT_REPORT_UNDEFINED = 0x02;

// os_flags bits.
namespace osf {
constexpr uint8_t EGA = 0x01;
constexpr uint8_t OVERWRITE = 0x02;
constexpr uint8_t PRINTER_ECHO = 0x04;
constexpr uint8_t VDU5 = 0x10;
constexpr uint8_t VDU_DISABLED = 0x20;
constexpr uint8_t ESCAPE_DISABLED = 0x40;
constexpr uint8_t ESCAPE_PENDING = 0x80;
// A device error recorded in crit_error and not raised yet (a bit the flags
// leave free, set and cleared with crit_error's own mark), so that the check
// before every statement tests one byte for both.
constexpr uint8_t DEVICE_ERROR_PENDING = 0x08;
constexpr uint8_t ANY_PENDING = ESCAPE_PENDING | DEVICE_ERROR_PENDING;
}  // namespace osf

}  // namespace kry
