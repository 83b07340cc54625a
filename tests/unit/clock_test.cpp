// TIME across midnight, the TIME$ text, and the weekday it computes.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "basic/os/clock.h"
#include "machine_fixture.h"
#include "pc/dos/dos_clock.h"

namespace kry {
namespace {

// The emulated clock jumps from 23:59:58 to 00:00:01, three seconds or 300 hundredths, so a count
// set to 1000 should read about 1300. A reading that simply subtracted times of day would fall
// below 1000 here.
TEST(Clock, TimeKeepsCountingAcrossMidnight) {
  test::start_machine();
  ASSERT_TRUE(dos_set_time(23, 59, 58, 0));
  time_set(1000);
  ASSERT_TRUE(dos_set_time(0, 0, 1, 0));
  const uint32_t t = time_read();
  // Three seconds on, give or take the time this test takes.
  EXPECT_GE(t, 1300u);
  EXPECT_LT(t, 1400u);
  // The time set above is kept as an offset from the host clock, so it would last into later
  // tests.
  dos_clock_reset();
}

TEST(Clock, TimeStringText) {
  test::start_machine();
  ASSERT_TRUE(dos_set_date(2000, 1, 1));
  ASSERT_TRUE(dos_set_time(9, 5, 0, 0));
  time_string();
  const std::string text(reinterpret_cast<const char*>(DATA + ws::STRING_ACCUMULATOR),
                         TIME_STRING_LENGTH);
  // The 22 characters stop before the seconds, which may tick on while the test runs.
  EXPECT_EQ(text.substr(0, 22), "Sat.01 Jan 2000,09:05:");
  dos_clock_reset();
}

TEST(Clock, WeekdayOfEveryDayFrom1980To2099) {
  std::chrono::sys_days first{std::chrono::year{1980} / 1 / 1};
  std::chrono::sys_days last{std::chrono::year{2099} / 12 / 31};
  for (std::chrono::sys_days d = first; d <= last; d += std::chrono::days{1}) {
    const std::chrono::year_month_day ymd{d};
    // c_encoding counts from Sunday as 0 to Saturday as 6.
    const unsigned want = std::chrono::weekday{d}.c_encoding();
    ASSERT_EQ(weekday_of(uint16_t(int(ymd.year())), uint8_t(unsigned(ymd.month())),
                         uint8_t(unsigned(ymd.day()))),
              want)
        << int(ymd.year()) << "-" << unsigned(ymd.month()) << "-" << unsigned(ymd.day());
  }
}

}  // namespace
}  // namespace kry
