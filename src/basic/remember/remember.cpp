// The epoch, the tables' registry, the write watch's handler and the report
// of a difference found in Check mode.
#include "basic/remember/remember.h"

#include <cstdio>

#include "basic/program/program_lines.h"
#include "basic/runtime/diagnostics.h"

namespace kry::remember {

namespace {

TableBase* g_tables = nullptr;  // every table, to empty them all at once

void empty_tables() {
  for (TableBase* t = g_tables; t; t = t->next) t->clear();
}

constexpr const char* KIND_NAMES[] = {"variable lookup", "FN/PROC definition", "expression",
                                      "assignment",      "call",               "LOCAL list",
                                      "IF",              "UNTIL",              "jump target"};

void on_watched_write() { forget_all(Reason::WatchedWrite); }

}  // namespace

TableBase::TableBase() : next(g_tables) { g_tables = this; }

void set_mode(Mode mode) {
  g_state.mode = mode;
  g_state.remembering = mode != Mode::Off;
  g_state.checking = mode == Mode::Check;
  g_state.epoch = g_state.remembering ? g_state.current : PLAIN_EPOCH;
  set_watch_handler(on_watched_write);
}

void forget_all(Reason reason) {
  ++g_state.forgotten[unsigned(reason)];
  if (++g_state.current == PLAIN_EPOCH) {
    // After four thousand million epochs the numbers start again, with
    // every table emptied so that no old entry can look current.
    empty_tables();
    g_state.current = 1;
  }
  if (g_state.remembering) g_state.epoch = g_state.current;
}

void reset() {
  empty_tables();
  const Mode m = g_state.mode;
  g_state = State{};
  set_mode(m);
}

void watch_program_text() {
  const uint16_t page = ld16(ws::PAGE), top = ld16(ws::TOP);
  if (top > page) watch(DATA_BASE + page, uint32_t(top - page));
}

void watch_record(uint32_t phys, uint32_t length) { watch(phys, length); }

[[noreturn]] void report_difference(Kind kind, uint16_t pos, const char* what) {
  char text[160];
  std::snprintf(text, sizeof text,
                "remembered %s at line %u (text position &%04X) differs from the program text: %s",
                KIND_NAMES[unsigned(kind)], unsigned(line_number_of(pos)),
                unsigned(pos), what);
  stop_with_message(text, CHECK_FAILED_EXIT);
}

}  // namespace kry::remember
