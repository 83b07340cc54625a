// Buffered writes to file descriptor 1.
#include "host/standard_output.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace kry::host {

// write(2) may take only part of the bytes, so the rest is offered again; an interrupted call is
// simply retried.
void StandardOutput::write_through(const char* p, size_t n) {
  while (n > 0 && !failed_) {
    ssize_t w = ::write(1, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) {
      failed_ = true;
      std::fprintf(stderr, "kry: cannot write to standard output: %s\n",
                   w < 0 ? std::strerror(errno) : "nothing was written");
      return;
    }
    p += w;
    n -= size_t(w);
  }
}

void StandardOutput::write(const void* bytes, size_t n) {
  const char* p = static_cast<const char*>(bytes);
  if (capture_) {
    capture_->append(p, n);
    return;
  }
  // What is buffered goes out first, so that a block too large for the buffer cannot overtake it.
  if (len_ + n > sizeof buf_) flush();
  if (n > sizeof buf_) {
    write_through(p, n);
    return;
  }
  std::memcpy(buf_ + len_, p, n);
  len_ += n;
}

void StandardOutput::flush() {
  const size_t n = len_;
  len_ = 0;
  write_through(buf_, n);
}

void StandardOutput::capture(std::string* sink) {
  // Bytes buffered so far belong to descriptor 1, not to the new sink.
  flush();
  capture_ = sink;
}

}  // namespace kry::host
