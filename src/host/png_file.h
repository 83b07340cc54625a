// PNG files of RGB pictures through libpng: the screenshot's writer, and a
// reader for the tests that compare pictures pixel by pixel. Touches only
// the file named.
#pragma once
#include <stdexcept>
#include <string>

#include "host/screen_render.h"

namespace kry::host {

// A PNG that cannot be written or read; what() says why.
struct PngError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Writes the picture as an 8-bit RGB PNG, replacing the file; raises
// PngError when it cannot (the file may then be partly written).
void write_png(const std::string& path, const RgbImage& image);

// Reads a PNG of any colour type into 8-bit RGB; raises PngError.
RgbImage read_png(const std::string& path);

}  // namespace kry::host
