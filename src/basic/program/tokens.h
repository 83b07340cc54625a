// Token values of the tokenised program: every keyword is one byte from &80.
#pragma once
#include <cstdint>

namespace kry::tok {
// &80..&8C: operators and words used inside statements.
constexpr uint8_t AND = 0x80, DIV = 0x81, EOR = 0x82, MOD = 0x83, OR = 0x84, ERROR = 0x85,
                  LINE = 0x86, OFF = 0x87, STEP = 0x88, SPC = 0x89, TAB = 0x8A, ELSE = 0x8B,
                  THEN = 0x8C;
constexpr uint8_t LINE_NUMBER = 0x8D;  // LINE_NUMBER_TOKEN: three encoded bytes follow
// &8E..&C5: functions.
constexpr uint8_t OPENIN = 0x8E, PTR = 0x8F, PAGE = 0x90, TIME = 0x91, LOMEM = 0x92, HIMEM = 0x93,
                  ABS = 0x94, ACS = 0x95, ADVAL = 0x96, ASC = 0x97, ASN = 0x98, ATN = 0x99,
                  BGET = 0x9A, COS = 0x9B, COUNT = 0x9C, DEG = 0x9D, ERL = 0x9E, ERR = 0x9F,
                  EVAL = 0xA0, EXP = 0xA1, EXT = 0xA2, FALSE = 0xA3, FN = 0xA4, GET = 0xA5,
                  INKEY = 0xA6, INSTR = 0xA7, INT = 0xA8, LEN = 0xA9, LN = 0xAA, LOG = 0xAB,
                  NOT = 0xAC, OPENUP = 0xAD, OPENOUT = 0xAE, PI = 0xAF, POINT = 0xB0, POS = 0xB1,
                  RAD = 0xB2, RND = 0xB3, SGN = 0xB4, SIN = 0xB5, SQR = 0xB6, TAN = 0xB7,
                  TO = 0xB8, TRUE = 0xB9, USR = 0xBA, VAL = 0xBB, VPOS = 0xBC, CHR_S = 0xBD,
                  GET_S = 0xBE, INKEY_S = 0xBF, LEFT_S = 0xC0, MID_S = 0xC1, RIGHT_S = 0xC2,
                  STR_S = 0xC3, STRING_S = 0xC4, EOF_ = 0xC5;
// &C6..&CD: editing commands (statements raising "Syntax error").
constexpr uint8_t AUTO = 0xC6, DELETE = 0xC7, LOAD = 0xC8, LIST = 0xC9, NEW = 0xCA, OLD = 0xCB,
                  RENUMBER = 0xCC, SAVE = 0xCD;
// &CE..&FF: statements.
constexpr uint8_t PUT = 0xCE, PTR_STMT = 0xCF, PAGE_STMT = 0xD0, TIME_STMT = 0xD1,
                  LOMEM_STMT = 0xD2, HIMEM_STMT = 0xD3, SOUND = 0xD4, BPUT = 0xD5, CALL = 0xD6,
                  CHAIN = 0xD7, CLEAR = 0xD8, CLOSE = 0xD9, CLG = 0xDA, CLS = 0xDB, DATA = 0xDC,
                  DEF = 0xDD, DIM = 0xDE, DRAW = 0xDF, END = 0xE0, ENDPROC = 0xE1,
                  ENVELOPE = 0xE2, FOR = 0xE3, GOSUB = 0xE4, GOTO = 0xE5, GCOL = 0xE6, IF = 0xE7,
                  INPUT = 0xE8, LET = 0xE9, LOCAL = 0xEA, MODE = 0xEB, MOVE = 0xEC, NEXT = 0xED,
                  ON = 0xEE, VDU = 0xEF, PLOT = 0xF0, PRINT = 0xF1, PROC = 0xF2, READ = 0xF3,
                  REM = 0xF4, REPEAT = 0xF5, REPORT = 0xF6, RESTORE = 0xF7, RETURN = 0xF8,
                  RUN = 0xF9, STOP = 0xFA, COLOUR = 0xFB, TRACE = 0xFC, UNTIL = 0xFD,
                  WIDTH = 0xFE, OSCLI = 0xFF;
// The statement form of PTR, PAGE, TIME, LOMEM and HIMEM is the function token + 0x40.
constexpr uint8_t STATEMENT_FORM_OFFSET = 0x40;
}  // namespace kry::tok
