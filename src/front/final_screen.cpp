// The two settings, the screen as the PC shows it last, and the messages
// for a file that cannot be written.
#include "front/final_screen.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/png_file.h"
#include "host/screen_render.h"
#include "host/screen_text.h"
#include "pc/display/screen_view.h"

namespace kry::front {
namespace {

// Saves the emulated screen to the files named by two environment variables, each optional and
// independent of the other. One view of the display serves both: the text lines go out through
// stdio, the picture through a renderer and then a PNG writer. A file that cannot be made gives a
// message on standard error and a false result, which is passed up to the caller.
void cannot(const char* what, const char* path, const std::string& why) {
  std::fprintf(stderr, "kry: cannot write the %s '%s': %s\n", what, path, why.c_str());
}

bool write_text(const char* path, const std::string& text) {
  FILE* f = std::fopen(path, "wb");
  if (!f) {
    cannot("screen text", path, std::strerror(errno));
    return false;
  }
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0;
  // Saved here because fclose may change errno. The message prefers the write's error, then the
  // close's, and falls back to EIO when neither left one. The close runs even after a failed
  // write, so the stream is released.
  const int write_errno = errno;
  const bool closed = std::fclose(f) == 0;
  if (written && closed) return true;
  cannot("screen text", path, std::strerror(write_errno ? write_errno : errno ? errno : EIO));
  return false;
}

// What cannot be done with a mode's raster yet.
std::string not_built(const char* doing, const host::ScreenView& view) {
  return std::string("not built yet: ") + doing + " video mode " + std::to_string(unsigned(view.mode));
}

bool write_screenshot(const char* path, const host::ScreenView& view) {
  host::RgbImage image;
  if (!host::render_screen(view, image)) {
    cannot("screenshot", path, not_built("drawing", view));
    return false;
  }
  try {
    host::write_png(path, image);
  } catch (const host::PngError& e) {
    cannot("screenshot", path, e.what());
    return false;
  }
  return true;
}

}  // namespace

bool write_final_screen() {
  const char* text_path = std::getenv("KRY_SCREEN_TEXT");
  const char* shot_path = std::getenv("KRY_SCREENSHOT");
  const bool text = text_path && *text_path, shot = shot_path && *shot_path;
  if (!text && !shot) return true;
  const host::ScreenView& view = screen_view();
  bool ok = true;
  if (text) {
    std::string lines;
    if (host::screen_text(view, lines)) {
      ok = write_text(text_path, lines) && ok;
    } else {
      cannot("screen text", text_path, not_built("reading", view));
      ok = false;
    }
  }
  // The call stands before "&& ok" so that the picture is still attempted after the text has
  // failed.
  if (shot) ok = write_screenshot(shot_path, view) && ok;
  return ok;
}

}  // namespace kry::front
