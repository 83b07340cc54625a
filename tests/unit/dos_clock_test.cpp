// The emulated DOS clock over a host clock that the test holds still: the
// services' date and time, the dates and times they refuse, the offset that
// setting keeps, and the packed stamps of directory entries.
#include <ctime>

#include <gtest/gtest.h>

#include "pc/dos/dos_clock.h"
#include "pc/machine.h"
#include "support/test_host.h"

namespace kry {
namespace {

// Time moves only when a test writes to t, so results can be compared to the hundredth. The start
// value is Saturday (6), 1 January 2000, 09:05:00.50.
struct StillClock : host::HostClock {
  host::LocalTime t{2000, 1, 1, 6, 9, 5, 0, 50};
  host::LocalTime now() override { return t; }
};

class DosClock : public ::testing::Test {
 protected:
  StillClock clock;
  void SetUp() override {
    test::TestHost& h = test::test_host();
    pc_connect(host::Host{&h.display, &h.files, &clock, &h.children});
    dos_clock_reset();
  }
  void TearDown() override {
    // The offset goes first, then the test host is connected again, because the connected clock is
    // a member of this fixture and dies with it.
    dos_clock_reset();
    test::connect_test_host();
  }
  static void expect_at(uint16_t y, uint8_t mo, uint8_t d, uint8_t wd, uint8_t h, uint8_t mi, uint8_t s,
                        uint8_t cs) {
    const DosDateTime t = dos_get_date_time();
    EXPECT_EQ(t.year, y);
    EXPECT_EQ(t.month, mo);
    EXPECT_EQ(t.day, d);
    EXPECT_EQ(t.weekday, wd);
    EXPECT_EQ(t.hour, h);
    EXPECT_EQ(t.minute, mi);
    EXPECT_EQ(t.second, s);
    EXPECT_EQ(t.centisecond, cs);
  }
};

TEST_F(DosClock, ReadsTheHostUntilSetThenKeepsAnOffset) {
  expect_at(2000, 1, 1, 6, 9, 5, 0, 50);
  EXPECT_EQ(dos_clock_centiseconds(), (9u * 60 + 5) * 60 * 100 + 50);
  ASSERT_TRUE(dos_set_date(2000, 2, 29));
  // 29 February 2000 was a Tuesday, hence weekday 2.
  expect_at(2000, 2, 29, 2, 9, 5, 0, 50);
  ASSERT_TRUE(dos_set_time(23, 59, 59, 99));
  expect_at(2000, 2, 29, 2, 23, 59, 59, 99);
  // The host moves on one hundredth: the emulated clock passes midnight.
  clock.t.centisecond = 51;
  // 23:59:59.99 plus one hundredth carries through every field, into March and on to weekday 3.
  expect_at(2000, 3, 1, 3, 0, 0, 0, 0);
  EXPECT_EQ(dos_clock_centiseconds(), 0u);
}

TEST_F(DosClock, DatesAndTimesThatDoNotExistAreRefusedAndChangeNothing) {
  struct Date {
    uint16_t y;
    uint8_t m, d;
  };
  // The years 2100 and 1979 lie just outside the range whose two ends are accepted below.
  for (Date bad : {Date{2001, 2, 31}, Date{2001, 2, 29}, Date{2100, 1, 1}, Date{1979, 12, 31},
                   Date{2000, 13, 1}, Date{2000, 0, 1}, Date{2000, 1, 0}, Date{2000, 4, 31}})
    EXPECT_FALSE(dos_set_date(bad.y, bad.m, bad.d)) << bad.y << "-" << int(bad.m) << "-" << int(bad.d);
  EXPECT_FALSE(dos_set_time(24, 0, 0, 0));
  EXPECT_FALSE(dos_set_time(12, 60, 0, 0));
  EXPECT_FALSE(dos_set_time(12, 0, 60, 0));
  EXPECT_FALSE(dos_set_time(12, 0, 0, 100));
  expect_at(2000, 1, 1, 6, 9, 5, 0, 50);
  EXPECT_TRUE(dos_set_date(1980, 1, 1));
  EXPECT_TRUE(dos_set_date(2099, 12, 31));
  expect_at(2099, 12, 31, 4, 9, 5, 0, 50);
}

TEST(DosFileStamp, PacksLocalTimesAndClampsToTheYearsDosHolds) {
  tm when{};
  when.tm_year = 2001 - 1900;
  when.tm_mon = 1;
  when.tm_mday = 3;
  when.tm_hour = 4;
  when.tm_min = 5;
  when.tm_sec = 7;
  PackedStamp s = dos_file_stamp(timegm(&when));
  // Seconds are stored in units of two, so 7 becomes 3 and an odd second is lost.
  EXPECT_EQ(s.time, 4 << 11 | 5 << 5 | 3);
  // The year counts from 1980 and the month from 1, while tm_mon counts from 0: 2001 gives 21 and
  // tm_mon 1 gives 2.
  EXPECT_EQ(s.date, 21 << 9 | 2 << 5 | 3);
  s = dos_file_stamp(0);  // 1970
  EXPECT_EQ(s.time, 0);
  // Anything before 1980 becomes midnight on 1 January 1980: year 0, month 1, day 1.
  EXPECT_EQ(s.date, 1 << 5 | 1);
  // 2^40 seconds lies tens of thousands of years ahead, so the stamp stops at its last value, 31
  // December 2107, 23:59:58.
  s = dos_file_stamp(int64_t(1) << 40);
  EXPECT_EQ(s.time, 23 << 11 | 59 << 5 | 29);
  EXPECT_EQ(s.date, 127 << 9 | 12 << 5 | 31);
}

}  // namespace
}  // namespace kry
