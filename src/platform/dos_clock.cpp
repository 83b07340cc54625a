// Time of day from the host clock.
#include "platform/dos_clock.h"

#include <sys/time.h>

#include <ctime>

namespace kry {

uint32_t dos_clock_centiseconds() {
  timeval tv;
  ::gettimeofday(&tv, nullptr);
  time_t secs = tv.tv_sec;
  tm local;
  ::localtime_r(&secs, &local);
  uint32_t cs = uint32_t(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100) +
                uint32_t(tv.tv_usec / 10000);
  return cs > 8639999 ? 8639999 : cs;
}

}  // namespace kry
