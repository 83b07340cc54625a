// star_table and match_star_command. The entries' first letters ascend, so
// that the search stops at the first entry whose letter is above the word's;
// a long name stands ahead of any shorter name that begins it.
#include "basic/os/star_table.h"

#include <array>

#include "basic/os/command_args.h"
#include "basic/runtime/workspace.h"

namespace kry {
namespace {

constexpr std::array<StarEntry, 34> star_table = {{
    {"BYE", star_bye},       {"CD", star_cd},         {"CHDIR", star_cd},
    {"DIR", star_dir},       {"DRIVE", star_drive},   {"DELETE", star_delete},
    {"DEL", star_delete},    {"EDIT", star_edit},     {"ERASE", star_delete},
    {"ERA", star_delete},    {"ESC", star_esc},       {"EXEC", star_exec},
    {"EGA", star_ega},       {"FX", star_fx},         {"HELP", star_help},
    {"KEY", star_key},       {"LOAD", star_load},     {"LOCK", star_lock},
    {"MD", star_md},         {"MKDIR", star_md},      {"OPT", star_opt},
    {"QUIT", star_bye},      {"RENAME", star_rename}, {"REN", star_rename},
    {"RD", star_rd},         {"RMDIR", star_rd},      {"RUN", star_run},
    {"SAVE", star_save},     {"SPOOL ", star_spool},  {"SPOOLON", star_spoolon},
    {"SPOOL", star_spool},   {"TYPE", star_type},     {"TV", star_tv},
    {"UNLOCK", star_unlock},
}};

constexpr bool first_letters_ascend() {
  for (size_t i = 1; i < star_table.size(); ++i)
    if (star_table[i].name[0] < star_table[i - 1].name[0]) return false;
  return true;
}
static_assert(first_letters_ascend());

}  // namespace

const StarEntry* match_star_command(uint16_t& p) {
  const uint8_t first = fold_upper(DATA[p]);
  for (const StarEntry& e : star_table) {
    const uint8_t letter = uint8_t(e.name[0]);
    if (first < letter) return nullptr;
    if (first > letter) continue;
    uint16_t q = uint16_t(p + 1);
    for (size_t k = 1;; ++k, q = uint16_t(q + 1)) {
      if (k == e.name.size()) {
        p = q;
        return &e;
      }
      const uint8_t c = fold_upper(DATA[q]);
      if (c == '.') {
        p = uint16_t(q + 1);
        return &e;
      }
      if (c != uint8_t(e.name[k])) break;
    }
  }
  return nullptr;
}

}  // namespace kry
