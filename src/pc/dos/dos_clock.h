// The emulated DOS clock: the host's local date and time plus an offset that
// the set-date and set-time services keep (the host clock is never set).
#pragma once
#include <cstdint>

namespace kry {

struct DosDateTime {
  uint16_t year;     // 1980 to 2099
  uint8_t month;     // 1 to 12
  uint8_t day;       // 1 to 31
  uint8_t weekday;   // 0 = Sunday
  uint8_t hour, minute, second, centisecond;
};

// Services 2Ah and 2Ch together.
DosDateTime dos_get_date_time();
// Centiseconds since midnight, 0 to 8,639,999.
uint32_t dos_clock_centiseconds();
// Services 2Bh and 2Dh: false (AL = FFh) for a date or time that does not exist.
bool dos_set_date(uint16_t year, uint8_t month, uint8_t day);
bool dos_set_time(uint8_t hour, uint8_t minute, uint8_t second, uint8_t centisecond);

// A file's time stamp (seconds since 1970 on the local clock) as DOS packs
// it in a directory entry: time = hour << 11 | minute << 5 | second / 2,
// date = (year - 1980) << 9 | month << 5 | day; stamps outside the years
// 1980 to 2107 that DOS can hold are taken to the nearest end.
struct PackedStamp {
  uint16_t time, date;
};
PackedStamp dos_file_stamp(int64_t local_seconds);

void dos_clock_reset();

}  // namespace kry
