// Buffered writes to standard output.
#include "host/host_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/errors.h"

namespace kry {
namespace {
// Collects output in a 64 KiB buffer and writes it to descriptor 1 when room runs out or on a
// flush; a sink, when set, takes the bytes instead. The first write error is reported and throws
// ProcessExit, and g_failed then drops later output.
char g_buf[1 << 16];
size_t g_len = 0;
bool g_failed = false;
std::string* g_sink = nullptr;

void write_all(const char* p, size_t n) {
  while (n > 0 && !g_failed) {
    ssize_t w = ::write(1, p, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      g_failed = true;
      std::fprintf(stderr, "kry: cannot write to standard output: %s\n", std::strerror(errno));
      throw ProcessExit{1};
    }
    p += w;
    n -= size_t(w);
  }
}
}  // namespace

void host_capture(std::string* sink) {
  host_flush();
  g_sink = sink;
}

void host_out(std::string_view bytes) {
  if (g_sink) {
    g_sink->append(bytes);
    return;
  }
  // With 65000 bytes held, 1000 more would pass 65536, so the held bytes go out first, which also
  // keeps a large direct write in order.
  if (g_len + bytes.size() > sizeof g_buf) host_flush();
  if (bytes.size() > sizeof g_buf) {
    write_all(bytes.data(), bytes.size());
    return;
  }
  std::memcpy(g_buf + g_len, bytes.data(), bytes.size());
  g_len += bytes.size();
}

void host_out_byte(char c) {
  if (g_sink) {
    g_sink->push_back(c);
    return;
  }
  if (g_len == sizeof g_buf) host_flush();
  g_buf[g_len++] = c;
}

void host_flush() {
  size_t n = g_len;
  g_len = 0;
  if (!g_failed) write_all(g_buf, n);
}

}  // namespace kry
