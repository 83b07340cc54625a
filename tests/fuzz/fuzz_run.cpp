// Fuzz target: any text as a program, run. Whatever the program does, the
// interpreter must end it with a BASIC error, END or the stop request of a
// watchdog, never crash or touch memory outside the emulated PC. A runaway
// program is stopped the way SIGINT stops one.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "core/main_loop.h"
#include "core/program.h"
#include "core/program_text.h"
#include "core/startup.h"
#include "host/host_output.h"
#include "os/io_vectors.h"
#include "platform/memory.h"

namespace {

std::mutex g_mutex;
std::condition_variable g_wake;
unsigned g_run = 0;  // the run the watchdog is timing; 0 when none
bool g_started = false;

void watchdog() {
  std::unique_lock<std::mutex> lock(g_mutex);
  for (;;) {
    g_wake.wait(lock, [] { return g_run != 0; });
    const unsigned run = g_run;
    if (!g_wake.wait_for(lock, std::chrono::milliseconds(200), [run] { return g_run != run; }))
      kry::g_host_signal = 2;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string sink;
  if (!g_started) {
    g_started = true;
    std::thread(watchdog).detach();
    kry::host_capture(&sink);
  }
  std::vector<uint8_t> prog;
  try {
    prog = kry::tokenise_program_text(std::span<const uint8_t>(data, size));
  } catch (const kry::TextProgramError&) {
    return 0;
  }
  sink.clear();
  std::memset(kry::MEM, 0, kry::MEM_SIZE);
  kry::g_host_signal = 0;
  kry::dos_load_process("P");
  kry::start_up();
  if (prog.size() > 0x10000 - kry::page() - 0x1000) return 0;
  std::memcpy(kry::DATA + kry::page(), prog.data(), prog.size());
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    static unsigned counter = 0;
    g_run = ++counter;
  }
  g_wake.notify_all();
  try {
    kry::check_program(true);
    kry::interpret();
  } catch (const kry::ProcessExit&) {
  } catch (const kry::BasicError&) {
  }
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_run = 0;
  }
  g_wake.notify_all();
  if (sink.size() > (1u << 20)) sink.clear();
  return 0;
}
