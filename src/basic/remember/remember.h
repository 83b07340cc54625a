// Remembering by text position: the one home of everything the interpreter
// works out from the program text once and uses again when it reads the same
// place again. Which record a variable name finds, where a DEF's body is, an
// expression turned into steps, an assignment's target, a call's formals and
// arguments, a LOCAL list, the places an IF continues at, an UNTIL's
// condition, the line a jump goes to: each is an entry in a Table of this
// header, keyed by the text position where it was worked out.
//
// What a program sees never depends on whether something was remembered.
// The rules that make it so:
//
//  1. Only the program's own text is remembered: positions from PAGE up to
//     TOP (may_remember). Text elsewhere (the EVAL buffer, a program placed
//     nowhere by PAGE=) is read afresh every time.
//  2. Everything remembered belongs to one epoch. forget_all(reason) starts a
//     new one, and an entry made in an older epoch is never used again.
//  3. forget_all is called whenever what the text says, or what a name
//     finds, may have changed. The reasons, and who calls:
//       ProgramChanged   a program is loaded or placed, PAGE moves
//       VariablesCleared CLEAR, RUN, LOMEM=: every record is gone
//       RecordCreated    a variable, array, FN or PROC record is added (a name
//                        that found nothing, or an expression that could not
//                        be remembered, may now find it or be)
//       RecordMoved      a record moves to the heap top (a DIM whose bounds
//                        put something on the heap)
//       BodyChanged      the DEF scan gives a definition another body
//       TextStored       one of the interpreter's own stores lands in the
//                        program text (variables placed over it by LOMEM=)
//       WatchedWrite     a write from outside the interpreter's own stores
//                        (indirection, a file read into memory, the CPU)
//                        touches the text or a record's link or name: the
//                        memory's write watch calls, and it watches exactly
//                        those bytes (watch_program_text, watch_record)
//       StepsFull        the store of expression steps is full
//  4. An entry is made from what the text says while it is being made. When
//     something forgets meanwhile (an argument's FN creates a variable), the
//     entry is not kept: a Making remembers the epoch it began in, and
//     Table::keep refuses it when that epoch has ended.
//  5. Three modes: On; Off (KRY_PLAIN=1), where nothing is remembered; and
//     Check (KRY_REMEMBER_CHECK=1), where every use of an entry also works
//     the answer out afresh from the text (the plain path) and a difference
//     stops the program with a report naming the position and the kind of
//     entry.
#pragma once
#include <cstdint>
#include <type_traits>

#include "basic/numbers/real_core.h"

#include "basic/runtime/errors.h"
#include "basic/runtime/workspace.h"
#include "pc/memory.h"

namespace kry::remember {

enum class Reason : uint8_t {
  ProgramChanged,
  VariablesCleared,
  RecordCreated,
  RecordMoved,
  BodyChanged,
  TextStored,
  WatchedWrite,
  StepsFull,
  Count
};

// The kinds of entries, for reports.
enum class Kind : uint8_t { Lookup, Definition, Expression, Assignment, Call, Local, If, Until, Jump };

enum class Mode : uint8_t { On, Off, Check };

// Nothing outside this folder reads these fields; they are here so that the
// tests of a table can be inline.
struct State {
  uint32_t epoch = 1;       // the epoch entries are looked up in
  uint32_t current = 1;     // the epoch entries are made in
  Mode mode = Mode::On;
  bool remembering = true;  // false when Off, and while a plain path runs
  bool checking = false;    // Check mode, outside a plain path
  uint32_t forgotten[unsigned(Reason::Count)] = {};  // how often, by reason
};
inline State g_state;

// Epoch 0 is no epoch: an empty slot. While a plain path runs, entries are
// looked up in PLAIN_EPOCH, which no entry has.
constexpr uint32_t PLAIN_EPOCH = 0xFFFFFFFFu;

void set_mode(Mode mode);

// Whether what is worked out at text position pos may be remembered.
inline bool may_remember(uint16_t pos) {
  return g_state.remembering && pos >= ld16(ws::PAGE) && pos < ld16(ws::TOP);
}

void forget_all(Reason reason);
inline uint32_t times_forgotten(Reason reason) { return g_state.forgotten[unsigned(reason)]; }

// Forgets everything and empties every table (a fresh interpreter).
void reset();

// The watched bytes: the program text from PAGE to TOP, and a record's link
// and name, whose change by an outside write forgets everything.
void watch_program_text();
void watch_record(uint32_t phys, uint32_t length);

// An entry being made at pos: it may be kept only if remembering is allowed
// there and nothing is forgotten before it is finished.
struct Making {
  uint32_t epoch;  // 0: the entry may not be kept
  uint16_t pos;
  bool allowed() const { return epoch != 0; }
  bool still_current() const { return epoch != 0 && epoch == g_state.current; }
};
inline Making begin(uint16_t pos) { return Making{may_remember(pos) ? g_state.current : 0, pos}; }

// Whether an entry stamped with an epoch still holds.
inline bool holds(uint32_t stamp) { return stamp == g_state.epoch; }

// The table of one kind of entry: N slots, an entry in the slot of its
// position modulo N, found only in the epoch it was made in.
class TableBase {
 public:
  TableBase();
  virtual void clear() = 0;
  TableBase* next;

 protected:
  ~TableBase() = default;
};

template <class Entry, unsigned N>
class Table final : public TableBase {
 public:
  const Entry* find(uint16_t pos) const {
    const Slot& s = slots_[pos % N];
    return s.key == pos && s.epoch == g_state.epoch ? &s.entry : nullptr;
  }
  // Keeps an entry made since m began; null when it may not be kept.
  const Entry* keep(const Making& m, const Entry& e) {
    if (!m.still_current()) return nullptr;
    Slot& s = slots_[m.pos % N];
    s.epoch = m.epoch;
    s.key = m.pos;
    s.entry = e;
    return &s.entry;
  }
  // The epoch an entry found by find() was made in (for entries that must
  // notice a forget while they are being used).
  uint32_t stamp() const { return g_state.epoch; }
  void clear() override {
    for (Slot& s : slots_) s.epoch = 0;
  }

 private:
  struct Slot {
    uint32_t epoch = 0;
    uint16_t key = 0;
    Entry entry{};
  };
  Slot slots_[N];
};

// ---- Checking ----------------------------------------------------------

inline bool checking() { return g_state.checking; }

// Runs f with nothing remembered found or made: the plain path.
template <class F>
inline auto plainly(F&& f) {
  struct Scope {
    bool was;
    Scope() : was(g_state.remembering) {
      g_state.remembering = false;
      g_state.checking = false;
      g_state.epoch = PLAIN_EPOCH;
    }
    ~Scope() {
      g_state.remembering = was;
      g_state.checking = was && g_state.mode == Mode::Check;
      g_state.epoch = was ? g_state.current : PLAIN_EPOCH;
    }
  } scope;
  return f();
}

// Stops the program: the entry of `kind` at pos gave something the text does
// not say. `what` tells what differed.
[[noreturn]] void report_difference(Kind kind, uint16_t pos, const char* what);

// Whether `same` holds when run plainly; an error it raises is a "no".
template <class F>
bool holds_plainly(F&& same) {
  try {
    return plainly(same);
  } catch (const BasicError&) {
    return false;
  }
}

template <class... Args>
[[gnu::noinline, gnu::cold]] void verify_now(Kind kind, uint16_t pos, const char* what,
                                             bool (*agrees)(Args...), Args... args) {
  if (!holds_plainly([&] { return agrees(args...); })) report_difference(kind, pos, what);
}

// In Check mode, agrees(args...), run plainly, must hold for the entry of
// `kind` at pos; `what` names what is compared. (The arguments go by value
// and the check out of line, so that nothing of it weighs on the remembered
// path when checking is off.)
template <class... Args>
KRY_ALWAYS_INLINE inline void verify(Kind kind, uint16_t pos, const char* what,
                                     bool (*agrees)(Args...), std::type_identity_t<Args>... args) {
  if (checking()) [[unlikely]]
    verify_now(kind, pos, what, agrees, args...);
}

}  // namespace kry::remember
