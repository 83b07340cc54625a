// PNG files: a picture written and read back is the same picture; a file
// that cannot be written or read raises the host's reason.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <string>

#include "host/png_file.h"

namespace kry::host {
namespace {

std::string scratch_name() {
  char name[] = "/tmp/kry-png-XXXXXX";
  const int fd = mkstemp(name);
  if (fd >= 0) close(fd);
  return name;
}

TEST(PngFile, RoundTripKeepsSizeAndEveryPixel) {
  RgbImage im;
  im.width = 7;
  im.height = 3;
  for (unsigned i = 0; i < im.width * im.height * 3; ++i) im.bytes.push_back(uint8_t(i * 37 + 5));
  const std::string path = scratch_name();
  write_png(path, im);
  const RgbImage back = read_png(path);
  std::remove(path.c_str());
  EXPECT_EQ(im.width, back.width);
  EXPECT_EQ(im.height, back.height);
  EXPECT_EQ(im.bytes, back.bytes);
}

std::string failure(auto&& f) {
  try {
    f();
  } catch (const PngError& e) {
    return e.what();
  }
  return "no failure";
}

TEST(PngFile, FailuresSayWhy) {
  RgbImage im;
  im.width = im.height = 1;
  im.bytes = {1, 2, 3};
  EXPECT_EQ("No such file or directory", failure([&] { write_png("/nonexistent-dir/x.png", im); }));
  EXPECT_EQ("No space left on device", failure([&] { write_png("/dev/full", im); }));
  EXPECT_EQ("the picture is empty", failure([&] { write_png("/tmp/never", RgbImage{}); }));
  EXPECT_NE("no failure", failure([] { read_png("/nonexistent-dir/x.png"); }));
  const std::string path = scratch_name();  // empty: not a PNG
  EXPECT_NE("no failure", failure([&] { read_png(path); }));
  std::remove(path.c_str());
}

}  // namespace
}  // namespace kry::host
