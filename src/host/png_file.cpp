// libpng's simplified interface does the encoding; the file itself is
// opened, flushed and closed here so that a host failure is reported with
// the host's own reason.
#include "host/png_file.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kry::host {

// Writes and reads RGB pictures, three bytes a pixel with no padding between rows. Both functions
// zero the png_image and set its version before the first libpng call, and each failure leaves as
// a PngError.
void write_png(const std::string& path, const RgbImage& image) {
  if (image.width == 0 || image.height == 0 || image.bytes.size() != size_t(image.width) * image.height * 3)
    throw PngError("the picture is empty");
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw PngError(std::strerror(errno));
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = image.width;
  png.height = image.height;
  png.format = PNG_FORMAT_RGB;
  const bool encoded = png_image_write_to_stdio(&png, f, 0, image.bytes.data(), 0, nullptr) != 0;
  const std::string message = png.message;
  png_image_free(&png);
  // Cleared so that a value left over from encoding is not taken for the reason of a failed flush.
  errno = 0;
  const bool flushed = std::fflush(f) == 0 && !std::ferror(f);
  const int flush_errno = errno;
  const bool closed = std::fclose(f) == 0;
  if (!flushed || !closed) throw PngError(std::strerror(flush_errno ? flush_errno : errno ? errno : EIO));
  // Comes after the host's checks, since a full disk also makes the encoding fail and its own
  // reason says more.
  if (!encoded) throw PngError(message);
}

RgbImage read_png(const std::string& path) {
  png_image png;
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    const std::string message = png.message;
    png_image_free(&png);
    throw PngError(message);
  }
  // Set before the size is computed and the pixels are read: it makes libpng convert other colour
  // types and PNG_IMAGE_SIZE count three bytes a pixel.
  png.format = PNG_FORMAT_RGB;
  RgbImage image;
  image.width = png.width;
  image.height = png.height;
  image.bytes.resize(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, image.bytes.data(), 0, nullptr)) {
    const std::string message = png.message;
    png_image_free(&png);
    throw PngError(message);
  }
  return image;
}

}  // namespace kry::host
