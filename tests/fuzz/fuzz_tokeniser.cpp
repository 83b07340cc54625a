// Fuzz target: any text through the tokeniser, in both start states, and the
// keyword matcher at every position. The output never exceeds its 251 bytes.
#include <cstring>
#include <vector>

#include "basic/runtime/errors.h"
#include "basic/program/tokeniser.h"
#include "basic/runtime/workspace.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1024) return 0;
  std::vector<uint8_t> src(data, data + size);
  for (uint8_t& c : src)
    if (c == kry::CR) c = ' ';
  src.push_back(kry::CR);
  for (bool start : {true, false}) {
    uint8_t out[256];
    const uint8_t* p = src.data();
    try {
      size_t n = kry::tokenise(p, out, start);
      if (n > 251 || *p != kry::CR) __builtin_trap();
    } catch (const kry::BasicError& e) {
      if (e.number != 0 && e.number != 20) __builtin_trap();
    }
  }
  for (size_t i = 0; i + 1 < src.size(); ++i) {
    kry::KeywordMatch m = kry::match_keyword(src.data() + i);
    if (m.token && (m.length == 0 || i + m.length >= src.size())) __builtin_trap();
  }
  return 0;
}
