// The process's standard output, buffered. The stream display and the DOS
// standard-output handle both write here, so what they write stays in order.
// A failed write is reported once on standard error; everything after it is
// dropped and failed() stays true, so the process can end with an error code.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

namespace kry::host {

class StandardOutput {
 public:
  void write(const void* bytes, size_t n);
  void put(char c) {
    if (capture_ || len_ == sizeof buf_) return write(&c, 1);
    buf_[len_++] = c;
  }
  void flush();
  bool failed() const { return failed_; }
  // While a capture is set, output is appended to it instead (tests read
  // what the process would have written).
  void capture(std::string* sink);

 private:
  void write_through(const char* p, size_t n);
  char buf_[1 << 16];
  size_t len_ = 0;
  bool failed_ = false;
  std::string* capture_ = nullptr;
};

}  // namespace kry::host
