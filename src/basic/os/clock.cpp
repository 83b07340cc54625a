// time_read and time_set over time_base and clock_high_seen; the TIME$ text
// and its parsing; the weekday from the date.
#include "basic/os/clock.h"

#include <string_view>

#include "basic/runtime/workspace.h"
#include "pc/dos/dos_clock.h"

namespace kry {
namespace {

constexpr uint32_t ONE_DAY = 8640000;

constexpr std::string_view NAMES = "JanFebMarAprMayJunJulAugSepOctNovDecSunMonTueWedThuFriSat";
constexpr unsigned FIRST_WEEKDAY_NAME = 36;

// Days from 1 March to the first of each month, March first.
constexpr uint16_t DAYS_BEFORE_MONTH[12] = {0, 31, 61, 92, 122, 153, 184, 214, 245, 275, 306, 337};

inline bool is_digit(uint8_t c) { return c >= '0' && c <= '9'; }
inline uint8_t fold_upper(uint8_t c) { return c >= 'a' && c <= 'z' ? uint8_t(c - 32) : c; }

// A decimal number at p (which must start with a digit) and the spaces
// after it. Values too large for DOS's fields come back as NOT_A_FIELD.
constexpr uint32_t NOT_A_FIELD = 0x10000;
uint32_t read_decimal(uint16_t& p) {
  uint32_t v = 0;
  while (is_digit(DATA[p])) {
    if (v < NOT_A_FIELD) v = v * 10 + (DATA[p] - '0');
    ++p;
  }
  while (DATA[p] == ' ') ++p;
  return v < NOT_A_FIELD ? v : NOT_A_FIELD;
}

// The month (1 to 12) whose name the three characters at p are, in either
// case; 0 when they name none.
uint8_t month_named(uint16_t p) {
  for (uint8_t m = 0; m < 12; ++m) {
    bool same = true;
    for (unsigned i = 0; i < 3; ++i)
      same = same && fold_upper(DATA[uint16_t(p + i)]) == fold_upper(uint8_t(NAMES[3 * m + i]));
    if (same) return uint8_t(m + 1);
  }
  return 0;
}

// hours:minutes:seconds with the hours read and p at the first ":"; the
// text must end after them. Sets the time when all three are there.
void set_time_from(uint32_t hours, uint16_t p) {
  ++p;
  if (!is_digit(DATA[p])) return;
  const uint32_t minutes = read_decimal(p);
  if (DATA[p] != ':') return;
  ++p;
  if (!is_digit(DATA[p])) return;
  const uint32_t seconds = read_decimal(p);
  if (DATA[p] != CR) return;
  // A value that does not fit its byte is one DOS refuses.
  if (hours > 0xFF || minutes > 0xFF || seconds > 0xFF) return;
  dos_set_time(uint8_t(hours), uint8_t(minutes), uint8_t(seconds), 0);
}

void put_two_digits(uint8_t*& d, unsigned v) {
  *d++ = uint8_t('0' + v / 10 % 10);
  *d++ = uint8_t('0' + v % 10);
}
void put_name(uint8_t*& d, unsigned at) {
  for (unsigned i = 0; i < 3; ++i) *d++ = uint8_t(NAMES[at + i]);
}

}  // namespace

uint32_t clock_centiseconds() { return dos_clock_centiseconds(); }

uint32_t time_read() {
  uint32_t r = clock_centiseconds();
  uint8_t high = uint8_t(r >> 16);
  uint32_t base = ld32(ws::TIME_BASE);
  if (high < DATA[ws::CLOCK_HIGH_SEEN]) {
    base -= ONE_DAY;
    st32(ws::TIME_BASE, base);
  }
  DATA[ws::CLOCK_HIGH_SEEN] = high;
  return r - base;
}

void time_set(uint32_t n) {
  uint32_t r = clock_centiseconds();
  DATA[ws::CLOCK_HIGH_SEEN] = uint8_t(r >> 16);
  st32(ws::TIME_BASE, r - n);
}

uint8_t weekday_of(uint16_t year, uint8_t month, uint8_t day) {
  // January and February count as months 11 and 12 of the year before.
  if (month < 3) {
    month = uint8_t(month + 12);
    --year;
  }
  uint16_t days = DAYS_BEFORE_MONTH[month - 3];
  days = uint16_t(days + 365 * (year - 1979) + (year - 1976) / 4);
  days = uint16_t(days + day - 1 + 4);  // 1 March 1979 was a Thursday
  return uint8_t(days % 7);
}

void time_string() {
  const DosDateTime t = dos_get_date_time();
  uint8_t* d = DATA + ws::STRING_ACCUMULATOR;
  put_name(d, FIRST_WEEKDAY_NAME + 3 * weekday_of(t.year, t.month, t.day));
  *d++ = '.';
  put_two_digits(d, t.day);
  *d++ = ' ';
  put_name(d, 3 * (t.month - 1u));
  *d++ = ' ';
  put_two_digits(d, t.year / 100);
  put_two_digits(d, t.year % 100);
  *d++ = ',';
  put_two_digits(d, t.hour);
  *d++ = ':';
  put_two_digits(d, t.minute);
  *d++ = ':';
  put_two_digits(d, t.second);
}

void time_string_set(uint16_t p) {
  for (;;) {
    while (DATA[p] != CR && !is_digit(DATA[p])) ++p;
    if (DATA[p] == CR) return;
    const uint32_t n = read_decimal(p);
    if (DATA[p] == ':') {
      set_time_from(n, p);
      return;
    }
    // A date: the day, three letters of a month name, the year.
    for (unsigned i = 0; i < 3; ++i)
      if (DATA[uint16_t(p + i)] == CR) return;
    const uint8_t month = month_named(p);
    p = uint16_t(p + 3);
    while (DATA[p] == ' ') ++p;
    if (!is_digit(DATA[p])) return;
    const uint32_t year = read_decimal(p);
    if (n > 0xFF || year > 0xFFFF) return;
    if (!dos_set_date(uint16_t(year), month, uint8_t(n))) return;
  }
}

}  // namespace kry
