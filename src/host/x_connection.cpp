// Xlib's handler of a broken connection, passed on to the window.
#include "host/x_connection.h"

#include <X11/Xlib.h>

namespace kry::host {
namespace {

void (*g_lost)() = nullptr;

int connection_broken(Display*) {
  if (g_lost) g_lost();
  return 0;
}

}  // namespace

void on_x_connection_lost(void (*lost)()) {
  g_lost = lost;
  XSetIOErrorHandler(connection_broken);
}

}  // namespace kry::host
