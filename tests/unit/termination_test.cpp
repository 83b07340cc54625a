// A termination the host asks for from another thread while a program
// runs: a closed window ends it as *BYE does (exit code 0), a signal with
// 128 plus the signal; either way through the process exit, so that the
// program's files are written out.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "basic/runtime/main_loop.h"
#include "machine_fixture.h"
#include "pc/dos/dos_process.h"

namespace kry {
namespace {

TEST(TerminationRequest, EndsARunawayProgramWithItsExitCodeAndItsFilesWritten) {
  const std::string file = test::scratch_drive() + "/OUT.KRY";
  for (const auto& [request, code] : {std::pair{CLOSE_REQUEST, 0}, std::pair{int(SIGTERM), 128 + SIGTERM}}) {
    std::filesystem::remove(file);
    test::start_machine("P");
    test::load_program_text("X=OPENOUT \"C:\\OUT\": BPUT#X,75: REPEAT UNTIL FALSE\n");
    // The host's side: once the program has its file open, the request.
    std::thread host([&, request = request] {
      for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      request_termination(request);
    });
    int exit_code = -1;
    try {
      interpret();
    } catch (const ProcessExit& e) {
      exit_code = e.code;
    }
    host.join();
    EXPECT_EQ(exit_code, code) << "request " << request;
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "K") << "request " << request;
  }
}

}  // namespace
}  // namespace kry
