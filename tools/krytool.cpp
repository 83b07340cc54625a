// krytool: convert between program text and the tokenised program format.
//   krytool tokenise SOURCE [OUT.KRY]
//   krytool list FILE.KRY
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "basic/program/program_text.h"

namespace {

bool read_file(const char* path, std::vector<uint8_t>& out) {
  std::ifstream f(path, std::ios::binary);
  if (!f) return false;
  out.assign(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
  return !f.bad();
}

std::string default_output(const std::string& src) {
  std::string base = src;
  size_t slash = base.find_last_of('/');
  size_t dot = base.find_last_of('.');
  if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) base.resize(dot);
  return base + ".kry";
}

int usage() {
  std::fprintf(stderr, "usage: krytool tokenise SOURCE [OUT.KRY]\n       krytool list FILE.KRY\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return usage();
  std::vector<uint8_t> in;
  if (!read_file(argv[2], in)) {
    std::fprintf(stderr, "krytool: cannot read %s: %s\n", argv[2], std::strerror(errno));
    return 1;
  }
  if (std::strcmp(argv[1], "tokenise") == 0 && argc <= 4) {
    std::vector<uint8_t> prog;
    try {
      prog = kry::tokenise_program_text(in);
    } catch (const kry::TextProgramError& e) {
      std::fprintf(stderr, "krytool: %s line %u: %s\n", argv[2], e.line, e.what());
      return 1;
    }
    std::string out = argc == 4 ? argv[3] : default_output(argv[2]);
    std::ofstream f(out, std::ios::binary);
    f.write(reinterpret_cast<const char*>(prog.data()), std::streamsize(prog.size()));
    f.close();
    if (!f) {
      std::fprintf(stderr, "krytool: cannot write %s\n", out.c_str());
      return 1;
    }
    return 0;
  }
  if (std::strcmp(argv[1], "list") == 0 && argc == 3) {
    if (!kry::is_tokenised_program(in)) {
      std::fprintf(stderr, "krytool: %s is not a tokenised program\n", argv[2]);
      return 1;
    }
    std::string text = kry::list_program(in);
    std::fwrite(text.data(), 1, text.size(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
  }
  return usage();
}
