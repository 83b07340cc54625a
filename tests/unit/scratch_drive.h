// Fixture pieces for tests of the file commands and channels: command text
// placed in the line buffer, and a fresh machine whose drive S: is a new
// scratch directory, removed afterwards.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "machine_fixture.h"
#include "pc/dos/dos_files.h"

namespace kry::test {

// Places text ending in CR in the line buffer; returns its position.
inline uint16_t put_text(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) DATA[ws::LINE_BUFFER + i] = uint8_t(text[i]);
  DATA[ws::LINE_BUFFER + text.size()] = CR;
  return ws::LINE_BUFFER;
}

struct ScratchDriveTest : ::testing::Test {
  std::string dir;
  void SetUp() override {
    start_machine();
    char tmpl[] = "/tmp/kry-unit-s-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    dir = tmpl;
    DriveRoots roots{};
    roots['S' - 'A'] = dir;
    dos_files_init(roots);
  }
  void TearDown() override {
    dos_files_reset();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace kry::test
