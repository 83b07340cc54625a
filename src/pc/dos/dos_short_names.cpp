// 8.3 names, aliases for the host names that are not, and the field match.
#include "pc/dos/dos_short_names.h"

#include <algorithm>
#include <set>

namespace kry {
namespace {

// Turns a directory's host names into DOS names in two passes: names that already fit are kept and
// reserved first, then the others get numbered aliases that avoid the names taken so far. Wildcard
// matching is separate and works on eleven-character fields, so pattern and name both go through
// dos_field_form before dos_fields_match. Case folding covers ASCII letters, and no state is kept
// between calls.
constexpr std::string_view REFUSED = "\"*+,./:;<=>?[\\]| ";

char fold(char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; }

bool allowed(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u > 0x20 && u < 0x7F && REFUSED.find(c) == std::string_view::npos;
}

bool all_allowed(std::string_view s) { return std::all_of(s.begin(), s.end(), allowed); }

// The characters of s an alias keeps, in capitals: refused ASCII dropped,
// each non-ASCII character (a UTF-8 sequence) one "_".
std::string alias_characters(std::string_view s, size_t limit) {
  std::string out;
  for (char c : s) {
    if (out.size() == limit) break;
    const auto u = static_cast<unsigned char>(c);
    // A UTF-8 lead byte is 0xC0 or above and gives the one "_"; the continuation bytes, 0x80 to
    // 0xBF, fail allowed() and drop out.
    if (u >= 0xC0) {
      out += '_';
    } else if (allowed(c)) {
      out += fold(c);
    }
  }
  return out;
}

std::string alias(std::string_view name, unsigned number) {
  // Leading dots are skipped, so ".bashrc" has the base "bashrc" and no extension, and becomes
  // BASHRC~1.
  const size_t first = name.find_first_not_of('.');
  std::string_view body = first == std::string_view::npos ? std::string_view() : name.substr(first);
  std::string_view base = body, ext;
  // The last dot splits here; earlier ones are dropped as refused characters, so "a.tar.gz"
  // becomes ATAR~1.GZ.
  if (const size_t dot = body.rfind('.'); dot != std::string_view::npos) {
    base = body.substr(0, dot);
    ext = body.substr(dot + 1);
  }
  const std::string digits = std::to_string(number);
  // The number takes its room from the base: six characters stay before ~1, five before ~10.
  std::string out = alias_characters(base, 8 - 1 - digits.size());
  if (out.empty()) out.push_back('_');
  out += '~';
  out += digits;
  if (const std::string e = alias_characters(ext, 3); !e.empty()) {
    out += '.';
    out += e;
  }
  return out;
}

std::string folded(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = fold(c);
  return out;
}

}  // namespace

bool fits_dos_name(std::string_view name) {
  if (name == "." || name == "..") return true;
  std::string_view base = name, ext;
  // The first dot splits here, so a second one falls into ext and is refused there.
  if (const size_t dot = name.find('.'); dot != std::string_view::npos) {
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
    if (ext.empty() || ext.size() > 3 || !all_allowed(ext)) return false;
  }
  return !base.empty() && base.size() <= 8 && all_allowed(base);
}

std::vector<std::string> dos_names_of(const std::vector<std::string>& host_names) {
  std::vector<std::string> out(host_names.size());
  std::set<std::string> taken;
  std::vector<size_t> long_ones;
  for (size_t i = 0; i < host_names.size(); ++i) {
    if (fits_dos_name(host_names[i])) {
      out[i] = host_names[i];
      // Stored in capitals because aliases are built in capitals: an existing "progra~1" must
      // block PROGRA~1.
      taken.insert(folded(host_names[i]));
    } else {
      long_ones.push_back(i);
    }
  }
  // Sorting makes the numbering independent of the order in which the host listed the directory.
  std::sort(long_ones.begin(), long_ones.end(),
            [&](size_t a, size_t b) { return host_names[a] < host_names[b]; });
  for (size_t i : long_ones) {
    for (unsigned n = 1;; ++n) {
      std::string a = alias(host_names[i], n);
      // A failed insert means the alias is taken, so the next number is tried.
      if (taken.insert(a).second) {
        out[i] = std::move(a);
        break;
      }
    }
  }
  return out;
}

std::string dos_field_form(std::string_view name) {
  std::string fields(11, ' ');
  if (name == "." || name == "..") {
    for (size_t i = 0; i < name.size(); ++i) fields[i] = '.';
    return fields;
  }
  auto fill = [&](std::string_view part, size_t at, size_t width) {
    for (size_t i = 0; i < part.size() && i < width; ++i) {
      // "A*.B" gives "A", seven "?", then "B" and two spaces; characters after the "*" in that
      // field are ignored.
      if (part[i] == '*') {
        std::fill(fields.begin() + long(at + i), fields.begin() + long(at + width), '?');
        return;
      }
      fields[at + i] = fold(part[i]);
    }
  };
  const size_t dot = name.find('.');
  fill(name.substr(0, dot), 0, 8);
  if (dot != std::string_view::npos) fill(name.substr(dot + 1), 8, 3);
  return fields;
}

bool dos_fields_match(std::string_view pattern, std::string_view name) {
  if (pattern.size() != name.size()) return false;
  for (size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  return true;
}

bool same_dos_name(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (fold(a[i]) != fold(b[i])) return false;
  return true;
}

}  // namespace kry
