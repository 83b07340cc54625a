// Local time from gettimeofday and localtime_r.
#include "host/linux_clock.h"

#include <sys/time.h>

#include <ctime>

namespace kry::host {

// Takes one reading of the system clock and splits it into local calendar fields, so that the
// seconds and the hundredths belong to the same instant.
LocalTime LinuxClock::now() {
  timeval tv;
  ::gettimeofday(&tv, nullptr);
  time_t secs = tv.tv_sec;
  tm local;
  ::localtime_r(&secs, &local);
  LocalTime t;
  t.year = uint16_t(local.tm_year + 1900);
  t.month = uint8_t(local.tm_mon + 1);
  t.day = uint8_t(local.tm_mday);
  t.weekday = uint8_t(local.tm_wday);
  t.hour = uint8_t(local.tm_hour);
  t.minute = uint8_t(local.tm_min);
  // A leap second, 60, is given as 59.
  t.second = uint8_t(local.tm_sec > 59 ? 59 : local.tm_sec);
  t.centisecond = uint8_t(tv.tv_usec / 10000);
  return t;
}

}  // namespace kry::host
