// Date and time from the host clock, moved by the offset that the set
// services keep.
#include "pc/dos/dos_clock.h"

#include "pc/host_link.h"

namespace kry {
namespace {

// 24 * 60 * 60 * 100; times are kept in 64 bits because a count from 1970 soon outgrows 32.
constexpr int64_t CS_PER_DAY = 8640000;

struct ClockState {
  int64_t offset_cs = 0;  // added to the host's local time
};
ClockState g_clock;

// Days since 1970-01-01 of a civil date, and back.
int64_t days_from_civil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so a leap day falls at the end of its year and the month formula
  // needs no leap case.
  y -= m <= 2;
  // An era is 400 years, or 146097 days. The adjustment for negative years makes the division
  // round down, which keeps yoe within 0 to 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = unsigned(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 719468 is the day count from 1 March of year 0 to 1970-01-01. For that date era is 4 and doe
  // 135080, so the result is 0.
  return era * 146097 + int64_t(doe) - 719468;
}

void civil_from_days(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = unsigned(z - era * 146097);
  // The corrections take out the leap days before dividing by 365, so the last day of a leap year
  // does not spill into the next year.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = int64_t(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March as 0; January and February come out as 10 and 11 and belong to the
  // next civil year.
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

bool leap(unsigned y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
unsigned month_days(unsigned y, unsigned m) {
  static constexpr uint8_t DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : DAYS[m - 1];
}

// The host's local time as centiseconds since 1970-01-01 00:00.
int64_t host_now_cs() {
  const host::LocalTime t = g_host.clock->now();
  const int64_t days = days_from_civil(t.year, t.month, t.day);
  return days * CS_PER_DAY +
         ((int64_t(t.hour) * 60 + t.minute) * 60 + t.second) * 100 + t.centisecond;
}

int64_t emulated_now_cs() { return host_now_cs() + g_clock.offset_cs; }

}  // namespace

DosDateTime dos_get_date_time() {
  const int64_t now = emulated_now_cs();
  int64_t days = now / CS_PER_DAY, cs = now % CS_PER_DAY;
  // Division rounds toward zero, so a moment before 1970 leaves a negative remainder; a day is
  // borrowed to bring cs into 0 to CS_PER_DAY - 1.
  if (cs < 0) {
    cs += CS_PER_DAY;
    --days;
  }
  int64_t y;
  unsigned m, d;
  civil_from_days(days, y, m, d);
  DosDateTime r;
  r.year = uint16_t(y);
  r.month = uint8_t(m);
  r.day = uint8_t(d);
  // Adding 11 keeps the sum positive for negative days too: day 0 gives 4, Thursday, and day -1
  // gives 3.
  r.weekday = uint8_t(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
  r.hour = uint8_t(cs / 360000);
  r.minute = uint8_t(cs / 6000 % 60);
  r.second = uint8_t(cs / 100 % 60);
  r.centisecond = uint8_t(cs % 100);
  return r;
}

uint32_t dos_clock_centiseconds() {
  const DosDateTime t = dos_get_date_time();
  return ((uint32_t(t.hour) * 60 + t.minute) * 60 + t.second) * 100 + t.centisecond;
}

bool dos_set_date(uint16_t year, uint8_t month, uint8_t day) {
  // The month is checked before month_days() uses it as an index.
  if (year < 1980 || year > 2099 || month < 1 || month > 12 || day < 1 ||
      day > month_days(year, month))
    return false;
  const int64_t now = emulated_now_cs();
  int64_t time_of_day = now % CS_PER_DAY;
  if (time_of_day < 0) time_of_day += CS_PER_DAY;
  const int64_t wanted = days_from_civil(year, month, day) * CS_PER_DAY + time_of_day;
  // now already includes the old offset, so adding the difference makes the clock read exactly
  // wanted, with the time of day kept.
  g_clock.offset_cs += wanted - now;
  return true;
}

bool dos_set_time(uint8_t hour, uint8_t minute, uint8_t second, uint8_t centisecond) {
  if (hour > 23 || minute > 59 || second > 59 || centisecond > 99) return false;
  const int64_t now = emulated_now_cs();
  int64_t days = now / CS_PER_DAY;
  // Rounds the day down for moments before 1970, so the date stays the same when the time is set.
  if (now % CS_PER_DAY < 0) --days;
  const int64_t wanted =
      days * CS_PER_DAY + ((int64_t(hour) * 60 + minute) * 60 + second) * 100 + centisecond;
  g_clock.offset_cs += wanted - now;
  return true;
}

PackedStamp dos_file_stamp(int64_t local_seconds) {
  constexpr int64_t DAY = 86400;
  const int64_t first = days_from_civil(1980, 1, 1) * DAY;
  const int64_t last = (days_from_civil(2107, 12, 31) + 1) * DAY - 1;
  // Clamping also makes s positive, so the plain division and remainder below are enough. The
  // earliest stamp packs as time 0 and date 0x0021.
  const int64_t s = local_seconds < first ? first : local_seconds > last ? last : local_seconds;
  int64_t y;
  unsigned m, d;
  civil_from_days(s / DAY, y, m, d);
  const unsigned secs = unsigned(s % DAY);
  return PackedStamp{uint16_t(secs / 3600 << 11 | secs / 60 % 60 << 5 | secs % 60 / 2),
                     uint16_t(unsigned(y - 1980) << 9 | m << 5 | d)};
}

void dos_clock_reset() { g_clock = ClockState{}; }

}  // namespace kry
