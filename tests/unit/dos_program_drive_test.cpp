// The drive a program named by a host path gets, and the name the command
// tail gives it there: opened by that name, it is the same file.
#include <gtest/gtest.h>

#include <fstream>

#include "pc/dos/dos_program_drive.h"
#include "scratch_drive.h"

namespace kry {
namespace {

TEST(ProgramDrive, TakesTheLastLetterThatNoSettingTakes) {
  DriveRoots roots{};
  EXPECT_EQ(free_program_drive(roots), unsigned('Z' - 'A'));
  roots['Z' - 'A'] = "/tmp";
  EXPECT_EQ(free_program_drive(roots), unsigned('Y' - 'A'));
  for (unsigned d = 3; d < DRIVES; ++d) roots[d] = "/tmp";
  EXPECT_EQ(free_program_drive(roots), DRIVES);  // A: to C: are never taken
}

struct ProgramNameTest : test::ScratchDriveTest {};

TEST_F(ProgramNameTest, NamesTheFileSoThatDosOpensIt) {
  const struct {
    const char* host_name;
    const char* tail_name;
  } cases[] = {
      {"prog.bas", "S:prog.bas"},
      {"my prog.bas", "S:MYPROG~1.BAS"},    // a space: its alias
      {"hello", "S:hello."},                // no extension: none is added
      {"a.long.name.txt", "S:ALONGN~1.TXT"},
  };
  for (const auto& c : cases) std::ofstream(dir + "/" + c.host_name) << c.host_name;
  for (const auto& c : cases) {
    const std::string name = dos_program_name('S' - 'A', c.host_name);
    EXPECT_EQ(name, c.tail_name);
    const ResolvedName r = dos_resolve(name);
    EXPECT_EQ(r.error, 0) << name;
    EXPECT_EQ(r.path, dir + "/" + c.host_name) << name;
  }
}

}  // namespace
}  // namespace kry
