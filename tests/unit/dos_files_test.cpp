// The DOS file services on a scratch directory mapped as drive D: (and E:):
// names, the read-only attribute, directories and drives, the find services
// and their records in memory, device errors, the printer and auxiliary
// sinks, the command processor, and what a reset puts back.
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pc/dos/dos_errors.h"
#include "pc/dos/dos_files.h"
#include "pc/dos/dos_process.h"
#include "pc/dos/dos_short_names.h"
#include "pc/machine.h"
#include "pc/memory.h"
#include "support/test_host.h"

namespace kry {
namespace {

using namespace dos_error;
// These numbers count from A: as 0, as dos_select_drive takes them. dos_current_directory counts
// from A: as 1 and uses 0 for the current drive, which is why tests pass it DRIVE_D + 1.
constexpr uint8_t DRIVE_C = 2, DRIVE_D = 3;

struct Critical {
  uint8_t code, ah;
};
// The handler is a plain function with no context argument, so its reports are collected in a
// global that outlives a single test.
std::vector<Critical> g_criticals;
void record_critical(uint8_t code, uint8_t ah) { g_criticals.push_back({code, ah}); }

class DosFiles : public ::testing::Test {
 protected:
  std::string root;   // drive D:
  std::string other;  // drive E:

  void SetUp() override {
    // mkdtemp writes the chosen name over the X characters, so these must be writable arrays and
    // not string literals.
    char a[] = "/tmp/kry_dos_XXXXXX";
    char b[] = "/tmp/kry_dos_XXXXXX";
    ASSERT_TRUE(mkdtemp(a) && mkdtemp(b));
    root = a;
    other = b;
    test::connect_test_host();
    // The reset comes before the rest of the setup because it closes files, makes C: current again
    // and drops the critical error handler. Drives, process, handler and current drive are
    // therefore set after it.
    pc_reset();
    DriveRoots roots;
    roots[3] = root;
    roots[4] = other;
    dos_files_init(roots);
    dos_load_process("");
    dos_set_critical_error_handler(record_critical);
    // Reports left by the previous test would spoil the counts that tests make.
    g_criticals.clear();
    dos_select_drive(DRIVE_D);
  }
  void TearDown() override {
    // The sinks outlast pc_reset, so the teardown has to deal with them itself. The printer test
    // begins by expecting handles 3 and 4 to fail as not ready.
    dos_set_device_sink(3, "");
    dos_set_device_sink(4, "");
    // A test may have left its own host connected, so the shared one is put back before the reset
    // runs.
    test::connect_test_host();
    pc_reset();
    // D: and E: are unmapped before their directories are deleted, so no drive is left pointing at
    // a removed directory.
    dos_files_init(DriveRoots{});
    std::filesystem::remove_all(root);
    std::filesystem::remove_all(other);
  }

  std::string host(const std::string& rel) const { return root + "/" + rel; }
  void put(const std::string& rel, const std::string& text) const {
    std::ofstream(host(rel), std::ios::binary) << text;
  }
  // A missing file also reads as an empty string. Where the difference matters, pair this with
  // exists().
  std::string get(const std::string& rel) const {
    std::ifstream in(host(rel), std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  bool exists(const std::string& rel) const { return std::filesystem::exists(host(rel)); }
  // DOS read-only is kept as missing host write permission, so mode 0444 locks the file. A failed
  // ASSERT leaves only this helper, and the calling test goes on.
  void lock(const std::string& rel) const { ASSERT_EQ(chmod(host(rel).c_str(), 0444), 0); }

  // The whole content of a file read through the DOS services.
  std::string read_dos(const std::string& name) {
    // Mode 0x40 is read access in the low bits with sharing mode 4, deny none, in bits 4 to 6. A
    // failed open returns its error number as text, so a comparison that fails shows the DOS
    // error.
    DosResult h = dos_open(name, 0x40);
    if (h.failed()) return "error " + std::to_string(h.error);
    std::string text;
    uint8_t buf[256];
    // Pieces of up to 256 bytes are appended until a read gives a count of zero, which is how DOS
    // marks the end of a file.
    for (DosResult r; (r = dos_read_bytes(uint16_t(h.value), buf, sizeof buf)).value;)
      text.append(reinterpret_cast<char*>(buf), r.value);
    dos_close(uint16_t(h.value));
    return text;
  }
};

// ---- Names ------------------------------------------------------------------

TEST_F(DosFiles, NamesMatchWithoutCaseStayInsideTheDriveAndEndAtZero) {
  // The host file has mixed case, and the reads below ask for it in capitals and in small letters,
  // with both kinds of slash between them.
  put("Hello.Kry", "hi");
  EXPECT_EQ(read_dos("HELLO.KRY"), "hi");
  EXPECT_EQ(read_dos("d:/hello.kry"), "hi");
  // The length 14 covers nine characters of name, the zero byte and "junk". Without it the string
  // would end at the zero and the case would test nothing.
  EXPECT_EQ(read_dos(std::string("hello.kry\0junk", 14)), "hi");
  put("DATA", "no extension");
  // An empty extension is the same as none, so the trailing dot is dropped in the match.
  EXPECT_EQ(read_dos("DATA."), "no extension");
  // Going above the root is an error and does not quietly stay at the root, whether the path
  // starts at the root or at the current directory.
  EXPECT_EQ(dos_open("\\..\\x", 0x40).error, PATH_NOT_FOUND);
  EXPECT_EQ(dos_open("..", 0x40).error, PATH_NOT_FOUND);
  EXPECT_EQ(dos_open("B:X", 0x40).error, INVALID_DRIVE);
  // A wildcard names no file, even where the host has one so named.
  put("*.KRY", "star");
  // The error depends on where the wildcard stands: in the last part the file is missing, in a
  // directory part the path is.
  EXPECT_EQ(dos_open("*.KRY", 0x40).error, FILE_NOT_FOUND);
  EXPECT_EQ(dos_open("?\\X", 0x40).error, PATH_NOT_FOUND);
}

TEST_F(DosFiles, HostLinksDoNotLeadOutOfADrive) {
  std::filesystem::create_directory(host("SUB"));
  // The outside directory is the root of E:, which is itself a mapped drive. Reaching it through a
  // link on D: is refused all the same.
  std::ofstream(other + "/SECRET") << "outside";
  std::filesystem::create_directory_symlink(other, host("OUT"));
  std::filesystem::create_symlink(other + "/SECRET", host("SECRET"));
  // The target of this link does not exist. A create that followed the link would make the file
  // outside the drive, so the test also checks that MADE never appears.
  std::filesystem::create_symlink(other + "/MADE", host("DANGLING"));
  // This link ends inside D:, so it is followed like an ordinary directory. The rule looks at
  // where a link leads, not at its being a link.
  std::filesystem::create_directory_symlink(host("SUB"), host("IN"));
  put("SUB/HERE", "inside");
  EXPECT_EQ(dos_open("OUT\\SECRET", 0x40).error, ACCESS_DENIED);
  EXPECT_EQ(dos_open("SECRET", 0x40).error, ACCESS_DENIED);
  EXPECT_EQ(dos_create("DANGLING", 0).error, ACCESS_DENIED);
  EXPECT_FALSE(std::filesystem::exists(other + "/MADE"));
  EXPECT_EQ(dos_change_directory("OUT").error, ACCESS_DENIED);
  EXPECT_EQ(dos_find_first("OUT\\*.*", 0x31).error, ACCESS_DENIED);
  EXPECT_EQ(read_dos("IN\\HERE"), "inside");
}

TEST_F(DosFiles, OpenModesCheckAccessAndSharingBits) {
  put("A", "x");
  // The low three bits give the access (0 read, 1 write, 2 both) and bits 4 to 6 the sharing mode.
  // 0x22, for example, is read and write with sharing mode 2.
  for (uint8_t mode : {0x00, 0x40, 0x22, 0x12, 0x01}) {
    DosResult r = dos_open("A", mode);
    EXPECT_FALSE(r.failed()) << int(mode);
    dos_close(uint16_t(r.value));
  }
  // 0x03 and 0x07 hold access codes that do not exist, 0x08 sets the reserved bit 3, and 0x50 and
  // 0x70 hold sharing modes 5 and 7, past the last defined one, 4.
  for (uint8_t mode : {0x03, 0x07, 0x08, 0x50, 0x70})
    EXPECT_EQ(dos_open("A", mode).error, INVALID_ACCESS) << int(mode);
}

TEST_F(DosFiles, PositionsAreThirtyTwoBitCountsAndAnEmptyWriteCutsThere) {
  DosResult h = dos_create("S", 0);
  const uint16_t f = uint16_t(h.value);
  EXPECT_EQ(dos_write_bytes(f, reinterpret_cast<const uint8_t*>("abcdef"), 6).value, 6u);
  // The file is six bytes long, so two back from the end is 4, and one back from there is 3.
  EXPECT_EQ(dos_seek(f, 2, -2).value, 4u);
  EXPECT_EQ(dos_seek(f, 1, -1).value, 3u);
  EXPECT_EQ(dos_seek(f, 0, -1).value, 0xFFFFFFFFu);  // from the start the offset is unsigned
  EXPECT_EQ(dos_seek(f, 0, 0).value, 0u);
  EXPECT_EQ(dos_seek(f, 1, -1).value, 0xFFFFFFFFu);  // before the start wraps
  // Origins are 0 start, 1 current and 2 end; 3 is none of them.
  EXPECT_EQ(dos_seek(f, 3, 0).error, INVALID_FUNCTION);
  // The seeks above left the position near 4 GB. It must be brought back to 2 first, because the
  // empty write makes the file end at the current position.
  dos_seek(f, 0, 2);
  EXPECT_FALSE(dos_write_bytes(f, nullptr, 0).failed());  // writing nothing cuts the file there
  EXPECT_EQ(dos_seek(f, 2, 0).value, 2u);
  dos_close(f);
  EXPECT_EQ(get("S"), "ab");
  // Handles 1 and 4 are devices with no position, so a seek succeeds and gives 0. The printer has
  // no sink at this point, yet seeking on it raises no critical error.
  EXPECT_EQ(dos_seek(1, 2, 0).value, 0u);
  EXPECT_EQ(dos_seek(4, 0, 100).value, 0u);
  EXPECT_TRUE(g_criticals.empty());
}

TEST_F(DosFiles, InputStatusTellsWhetherAFileHasMoreToRead) {
  put("I", "ab");
  const uint16_t f = uint16_t(dos_open("I", 0).value);
  // 0xFF means that more can be read, and 0 that the position is at the end. The two-byte read
  // below uses up the whole file and flips the answer.
  EXPECT_EQ(dos_input_status(f).value, 0xFFu);
  uint8_t buf[2];
  dos_read_bytes(f, buf, 2);
  EXPECT_EQ(dos_input_status(f).value, 0u);
  dos_close(f);
  EXPECT_EQ(dos_input_status(f).error, INVALID_HANDLE);
  EXPECT_EQ(dos_input_status(4).value, 0u);
}

// ---- The read-only attribute ------------------------------------------------

TEST_F(DosFiles, ReadOnlyFilesAreRefusedEveryChangeWhoeverRunsTheProcess) {
  put("LOCKED.KRY", "keep");
  lock("LOCKED.KRY");
  struct Case {
    const char* what;
    DosResult result;
  };
  // Every call runs while this table is being filled, in the order of its rows, so all five
  // attempts on the file are over before the first check. A row that wrongly succeeded would also
  // change the results of the rows after it.
  const Case cases[] = {
      {"open for writing", dos_open("LOCKED.KRY", 0x01)},
      {"open for both", dos_open("locked.kry", 0x22)},
      {"create over", dos_create("LOCKED.KRY", 0)},
      {"delete", dos_delete("LOCKED.KRY")},
      {"rename", dos_rename("LOCKED.KRY", "FREE.KRY")},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result.error, ACCESS_DENIED) << c.what;
  // The refused create is the one to watch, as it would have cut the file to nothing.
  EXPECT_EQ(get("LOCKED.KRY"), "keep");
  EXPECT_FALSE(exists("FREE.KRY"));
  EXPECT_EQ(read_dos("LOCKED.KRY"), "keep");

  // Unlocking gives the host's write permission back.
  ASSERT_FALSE(dos_set_attributes("LOCKED.KRY", attribute::ARCHIVE).failed());
  // Only the archive bit is left, so the read-only bit has really gone and the delete below may
  // succeed.
  EXPECT_EQ(dos_get_attributes("LOCKED.KRY").value, attribute::ARCHIVE);
  EXPECT_FALSE(dos_delete("LOCKED.KRY").failed());
  EXPECT_FALSE(exists("LOCKED.KRY"));
}

// The attribute binds later opens and creates, not the handle that this create returns. Otherwise
// a program could never fill a file it makes read-only.
TEST_F(DosFiles, CreateWithTheReadOnlyBitGivesAWritableHandleToAReadOnlyFile) {
  DosResult h = dos_create("NEW.KRY", attribute::READ_ONLY);
  ASSERT_FALSE(h.failed());
  EXPECT_EQ(dos_write_bytes(uint16_t(h.value), reinterpret_cast<const uint8_t*>("ok"), 2).value, 2u);
  dos_close(uint16_t(h.value));
  EXPECT_EQ(get("NEW.KRY"), "ok");
  // The archive bit was not asked for, but a plain file on the host reports it anyway.
  EXPECT_EQ(dos_get_attributes("NEW.KRY").value, attribute::READ_ONLY | attribute::ARCHIVE);
  EXPECT_EQ(dos_create("NEW.KRY", 0).error, ACCESS_DENIED);
  // Directories are made by their own service, so create refuses the directory bit.
  EXPECT_EQ(dos_create("DIR", attribute::DIRECTORY).error, ACCESS_DENIED);
}

TEST_F(DosFiles, AttributesReadFromTheHostAndOnlyReadOnlyChanges) {
  put("FILE.KRY", "");
  put(".profile", "");
  std::filesystem::create_directory(host("SUB"));
  EXPECT_EQ(dos_get_attributes("FILE.KRY").value, attribute::ARCHIVE);
  EXPECT_EQ(dos_get_attributes("SUB").value, attribute::DIRECTORY);
  // A leading dot in the host name is what makes a file hidden, and the lookup still ignores case.
  EXPECT_EQ(dos_get_attributes(".PROFILE").value, attribute::HIDDEN | attribute::ARCHIVE);
  EXPECT_EQ(dos_get_attributes("NONE.KRY").error, FILE_NOT_FOUND);
  // A missing last part is a missing file, a missing directory before it a missing path.
  EXPECT_EQ(dos_get_attributes("NONE\\FILE.KRY").error, PATH_NOT_FOUND);

  // 0x21 is archive (0x20) plus read-only (0x01).
  ASSERT_FALSE(dos_set_attributes("FILE.KRY", 0x21).failed());
  struct stat st;
  ASSERT_EQ(stat(host("FILE.KRY").c_str(), &st), 0);
  // Mask 0222 covers the write bits of owner, group and others; all three must be clear.
  EXPECT_EQ(st.st_mode & 0222, 0u);
  EXPECT_EQ(dos_get_attributes("FILE.KRY").value, 0x21u);
  // What the host cannot keep is refused, not dropped.
  for (uint8_t a : {attribute::HIDDEN, attribute::SYSTEM, attribute::VOLUME, attribute::DIRECTORY})
    EXPECT_EQ(dos_set_attributes("FILE.KRY", a).error, ACCESS_DENIED) << int(a);
  // A directory already has this bit, so setting it asks for no change and is accepted, unlike on
  // the file above.
  EXPECT_FALSE(dos_set_attributes("SUB", attribute::DIRECTORY).failed());
  // Hidden goes with the name: locking a hidden file keeps it hidden.
  EXPECT_FALSE(dos_set_attributes(".profile", 0x21).failed());
  // 0x23 is the 0x21 just set plus hidden (0x02), which comes from the dot in the name.
  EXPECT_EQ(dos_get_attributes(".profile").value, 0x23u);
}

// ---- Delete and rename ------------------------------------------------------

TEST_F(DosFiles, DeleteRemovesFilesOnly) {
  put("GONE.KRY", "x");
  std::filesystem::create_directory(host("SUB"));
  EXPECT_FALSE(dos_delete("gone.KRY").failed());
  EXPECT_FALSE(exists("GONE.KRY"));
  EXPECT_EQ(dos_delete("GONE.KRY").error, FILE_NOT_FOUND);
  // Directories have their own removal service, so delete answers access denied and leaves them in
  // place.
  EXPECT_EQ(dos_delete("SUB").error, ACCESS_DENIED);
  EXPECT_EQ(dos_delete("NONE\\X").error, PATH_NOT_FOUND);
  EXPECT_TRUE(exists("SUB"));
}

TEST_F(DosFiles, RenameMovesOnOneDriveAndNeverReplaces) {
  put("OLD.KRY", "old");
  put("TAKEN.KRY", "taken");
  std::filesystem::create_directory(host("SUB"));
  // On a host that tells case apart, taken.kry would be a free name. The target has to be looked
  // up without case, or D: would end up with two files of one DOS name.
  EXPECT_EQ(dos_rename("OLD.KRY", "taken.kry").error, ACCESS_DENIED);
  EXPECT_EQ(get("OLD.KRY"), "old");
  EXPECT_EQ(get("TAKEN.KRY"), "taken");
  EXPECT_EQ(dos_rename("NONE.KRY", "X.KRY").error, FILE_NOT_FOUND);
  // Rename does not copy between drives, even when the target name is free.
  EXPECT_EQ(dos_rename("OLD.KRY", "E:\\OLD.KRY").error, NOT_SAME_DEVICE);
  EXPECT_EQ(dos_rename("OLD.KRY", "NONE\\OLD.KRY").error, PATH_NOT_FOUND);
  ASSERT_FALSE(dos_rename("old.kry", "Sub\\New.Kry").failed());
  // The moved file takes the spelling given in the call, while the existing directory SUB keeps
  // its own.
  EXPECT_EQ(get("SUB/New.Kry"), "old");
  EXPECT_FALSE(exists("OLD.KRY"));
  ASSERT_FALSE(dos_rename("SUB", "DIR2").failed());
  EXPECT_TRUE(exists("DIR2/New.Kry"));
  // A directory holding a current directory keeps its name.
  ASSERT_FALSE(dos_change_directory("DIR2").failed());
  // DIR2 is the current directory of D:. Renaming it would leave that drive with a current path
  // that no longer exists.
  EXPECT_EQ(dos_rename("\\DIR2", "\\DIR3").error, ACCESS_DENIED);
}

// ---- Directories and drives -------------------------------------------------

TEST_F(DosFiles, EachDriveKeepsItsCurrentDirectory) {
  std::string cur;
  ASSERT_FALSE(dos_make_directory("work").failed());
  ASSERT_FALSE(dos_make_directory("WORK\\Sub").failed());
  ASSERT_FALSE(dos_change_directory("WORK\\SUB").failed());
  // The host's own spelling of each directory, not the spelling asked for.
  ASSERT_FALSE(dos_current_directory(0, cur).failed());
  EXPECT_EQ(cur, "work\\Sub");
  DosResult h = dos_create("HERE.KRY", 0);
  dos_close(uint16_t(h.value));
  // The name had no path, so the file lands in the current directory. The host check uses the
  // spelling work/Sub, as the directories were made.
  EXPECT_TRUE(exists("work/Sub/HERE.KRY"));

  dos_select_drive(4);  // E:
  EXPECT_EQ(dos_current_drive(), 4);
  h = dos_create("D:THERE.KRY", 0);  // relative to D:'s current directory
  dos_close(uint16_t(h.value));
  EXPECT_TRUE(exists("work/Sub/THERE.KRY"));
  ASSERT_FALSE(dos_current_directory(DRIVE_D + 1, cur).failed());
  EXPECT_EQ(cur, "work\\Sub");
  // E: is current now, so drive number 0 means E:, whose directory is still its root, an empty
  // string without a leading backslash.
  ASSERT_FALSE(dos_current_directory(0, cur).failed());
  EXPECT_EQ(cur, "");
  // Changing the directory of D: leaves E: the current drive. Only D: moves, from work\Sub up to
  // work.
  ASSERT_FALSE(dos_change_directory("D:..").failed());
  ASSERT_FALSE(dos_current_directory(DRIVE_D + 1, cur).failed());
  EXPECT_EQ(cur, "work");
  // The root has no parent, and a file cannot be a directory; both give path not found.
  EXPECT_EQ(dos_change_directory("D:\\..").error, PATH_NOT_FOUND);
  EXPECT_EQ(dos_change_directory("D:\\work\\Sub\\HERE.KRY").error, PATH_NOT_FOUND);

  // A directory whose host name is not an 8.3 name is shown by its alias,
  // and the alias leads back to it.
  std::filesystem::create_directory(host("long directory name"));
  ASSERT_FALSE(dos_change_directory("D:\\long directory name").failed());
  ASSERT_FALSE(dos_current_directory(DRIVE_D + 1, cur).failed());
  // The spaces are dropped, the first six letters are kept in capitals and ~1 is added, which
  // makes eight characters.
  EXPECT_EQ(cur, "LONGDI~1");
  ASSERT_FALSE(dos_change_directory("D:\\").failed());
  ASSERT_FALSE(dos_change_directory("D:\\longdi~1").failed());
  ASSERT_FALSE(dos_current_directory(DRIVE_D + 1, cur).failed());
  EXPECT_EQ(cur, "LONGDI~1");

  // Unmapped drives do not exist: selecting one changes nothing.
  EXPECT_EQ(dos_select_drive(1), DRIVES);
  // The select call returns DRIVES even for a drive that does not exist, so its result does not
  // show the refusal. The unchanged current drive does.
  EXPECT_EQ(dos_current_drive(), 4);
  // Counted from 1, 2 is the unmapped B: and 27 lies one past Z:.
  EXPECT_EQ(dos_current_directory(2, cur).error, INVALID_DRIVE);
  EXPECT_EQ(dos_current_directory(27, cur).error, INVALID_DRIVE);
}

TEST_F(DosFiles, DirectoriesAreMadeAndRemovedAsDosAllows) {
  ASSERT_FALSE(dos_make_directory("A").failed());
  // The existing directory is found without case, so a second one differing only in case is not
  // made.
  EXPECT_EQ(dos_make_directory("a").error, ACCESS_DENIED);
  EXPECT_EQ(dos_make_directory("NONE\\A").error, PATH_NOT_FOUND);
  EXPECT_EQ(dos_make_directory("\\").error, ACCESS_DENIED);
  put("A/F", "");
  EXPECT_EQ(dos_remove_directory("A").error, ACCESS_DENIED);  // not empty
  // Naming a file gives path not found, the same as naming nothing at all.
  EXPECT_EQ(dos_remove_directory("A\\F").error, PATH_NOT_FOUND);
  EXPECT_EQ(dos_remove_directory("NONE").error, PATH_NOT_FOUND);
  std::filesystem::remove(host("A/F"));
  ASSERT_FALSE(dos_change_directory("A").failed());
  // A4n empty directory is still kept while it is current, with an error of its own. Moving to the
  // root frees it for the removal below.
  EXPECT_EQ(dos_remove_directory("\\A").error, CURRENT_DIRECTORY);
  ASSERT_FALSE(dos_change_directory("\\").failed());
  EXPECT_FALSE(dos_remove_directory("A").failed());
  EXPECT_FALSE(exists("A"));
}

// ---- Find first and next ----------------------------------------------------

struct FindCase {
  const char* pattern;
  uint8_t attributes;
  std::vector<std::string> names;  // in the order found; empty: NO_MORE_FILES
};

// The files cover the kinds that a search treats differently: small letters, a name too long for
// 8.3, no extension, a hidden name, a read-only file and a directory.
class DosFind : public DosFiles {
 protected:
  static constexpr uint32_t DTA = 0x20000;
  void SetUp() override {
    DosFiles::SetUp();
    // Each file holds its own name as its content. Later checks rely on that for sizes, 10 bytes
    // for LOCKED.KRY and 8 for DATA.TXT.
    for (const char* f : {"PROG1.KRY", "prog2.kry", "program-with-long-name.kry", "DATA.TXT", "readme",
                          ".hidden.kry", "LOCKED.KRY"})
      put(f, f);
    lock("LOCKED.KRY");
    std::filesystem::create_directory(host("SUBDIR"));
    dos_set_transfer_address(DTA);
  }
  std::string name_in_dta() const {
    // The name field starts at byte 30 of the find record and has 13 bytes: eight, a dot, three
    // and a closing zero. strnlen keeps the read inside the field if the zero is missing.
    char name[13];
    copy_from_memory(DTA + 30, name, 13);
    return std::string(name, strnlen(name, 13));
  }
  // Names are read from DTA, so the transfer address must still point there when this is called.
  // The loop stops at the first failure of either find service and hands its error back.
  std::vector<std::string> find_all(const char* pattern, uint8_t attributes, uint16_t& error) {
    std::vector<std::string> names;
    DosResult r = dos_find_first(pattern, attributes);
    for (; !r.failed(); r = dos_find_next()) names.push_back(name_in_dta());
    error = r.error;
    return names;
  }
};

TEST_F(DosFind, PatternsAndAttributesChooseTheEntries) {
  using V = std::vector<std::string>;
  // Attributes widen a search. 0x31 includes directories (0x10), 0x21 leaves them out, and a
  // hidden file needs 0x02, as in 0x33. With 0x00 the search of SUBDIR is empty because its only
  // entries, "." and "..", are directories. Results are expected in an order that ignores case, so
  // prog2.kry stands between PROG1.KRY and PROGRA~1.KRY.
  const FindCase cases[] = {
      {"*.KRY", 0x31, V{"LOCKED.KRY", "PROG1.KRY", "prog2.kry", "PROGRA~1.KRY"}},
      {"PROG*.KRY", 0x31, V{"PROG1.KRY", "prog2.kry", "PROGRA~1.KRY"}},
      {"?????.kry", 0x31, V{"PROG1.KRY", "prog2.kry"}},
      {"*.*", 0x31,
       V{"DATA.TXT", "LOCKED.KRY", "PROG1.KRY", "prog2.kry", "PROGRA~1.KRY", "readme", "SUBDIR"}},
      {"*.*", 0x21, V{"DATA.TXT", "LOCKED.KRY", "PROG1.KRY", "prog2.kry", "PROGRA~1.KRY", "readme"}},
      {"*.KRY", 0x33, V{"HIDDEN~1.KRY", "LOCKED.KRY", "PROG1.KRY", "prog2.kry", "PROGRA~1.KRY"}},
      {"*", 0x31, V{"readme", "SUBDIR"}},
      {"program-with-long-name.kry", 0, V{"PROGRA~1.KRY"}},
      {"progra~1.kry", 0, V{"PROGRA~1.KRY"}},
      {"D:\\SUBDIR\\*.*", 0x10, V{".", ".."}},
      {"subdir\\*.*", 0x00, V{}},
      {"NOPE.*", 0x31, V{}},
      {"*.KRY", attribute::VOLUME, V{}},
  };
  for (const FindCase& c : cases) {
    uint16_t error;
    EXPECT_EQ(find_all(c.pattern, c.attributes, error), c.names) << c.pattern;
    // A search without a match ends the same way as one that has run out of entries. Only a bad
    // directory or drive, tested below, gives another error.
    EXPECT_EQ(error, NO_MORE_FILES) << c.pattern;
  }
  uint16_t error;
  find_all("MISSING\\*.*", 0x31, error);
  EXPECT_EQ(error, PATH_NOT_FOUND);
  find_all("B:*.*", 0x31, error);
  EXPECT_EQ(error, INVALID_DRIVE);
  EXPECT_EQ(dos_find_next().error, NO_MORE_FILES);
}

TEST_F(DosFind, TheRecordHoldsAttributeStampSizeAndName) {
  tm when{};
  when.tm_year = 2001 - 1900;
  when.tm_mon = 1;
  when.tm_mday = 3;
  when.tm_hour = 4;
  when.tm_min = 5;
  when.tm_sec = 7;
  // -1 lets mktime work out whether daylight saving applies, so the stamp stands for 04:05:07
  // local time whatever the zone of the host.
  when.tm_isdst = -1;
  const utimbuf stamp{mktime(&when), mktime(&when)};
  ASSERT_EQ(utime(host("LOCKED.KRY").c_str(), &stamp), 0);
  // The filler makes stray writes visible. The record ends at byte 43, which is 30 plus the 13
  // bytes of the name, and the last check on it finds 0xEE there.
  fill_memory(DTA, 0xEE, 64);
  ASSERT_FALSE(dos_find_first("locked.*", 0x31).failed());
  EXPECT_EQ(rd8(DTA + 21), attribute::READ_ONLY | attribute::ARCHIVE);
  EXPECT_EQ(rd16(DTA + 22), 4 << 11 | 5 << 5 | 3);
  EXPECT_EQ(rd16(DTA + 24), (2001 - 1980) << 9 | 2 << 5 | 3);
  EXPECT_EQ(rd32(DTA + 26), 10u);
  uint8_t name[13];
  copy_from_memory(DTA + 30, name, 13);
  // The unused end of the name field is cleared: ten characters, then three zeros where the filler
  // was.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(name), 13), std::string("LOCKED.KRY\0\0\0", 13));
  EXPECT_EQ(rd8(DTA + 43), 0xEE);  // nothing written past the record

  // The default transfer area is the PSP's tail, and a reset puts it back.
  pc_reset();
  dos_load_process("");
  dos_select_drive(DRIVE_D);
  ASSERT_FALSE(dos_find_first("DATA.TXT", 0).failed());
  // The default area lies 0x80 bytes into the PSP, and the file size 26 bytes into the record. The
  // size is 8, the length of the content "DATA.TXT".
  EXPECT_EQ(rd32(uint32_t(PSP_SEG) * 16 + 0x80 + 26), 8u);
}

TEST_F(DosFind, EachTransferAreaCarriesItsOwnSearch) {
  // An outer search over *.KRY and inner ones, in their own transfer areas,
  // as a program walking a tree does.
  constexpr uint32_t INNER = DTA + 0x100;
  put("SUBDIR/IN.TXT", "");
  std::vector<std::string> outer, inner;
  for (DosResult r = dos_find_first("*.KRY", 0x31); !r.failed(); r = dos_find_next()) {
    outer.push_back(name_in_dta());
    // Find next goes on from the record in the current transfer area. The inner search therefore
    // gets its own area, and the address is switched back before the outer loop asks for its next
    // entry.
    dos_set_transfer_address(INNER);
    for (DosResult q = dos_find_first("SUBDIR\\*.TXT", 0); !q.failed(); q = dos_find_next()) {
      char name[13];
      copy_from_memory(INNER + 30, name, 13);
      inner.push_back(name);
    }
    // Searches given up after their first entry do not push the outer one out.
    for (int i = 0; i < 3; ++i) ASSERT_FALSE(dos_find_first("*.*", 0x31).failed());
    dos_set_transfer_address(DTA);
  }
  // With four outer entries and three abandoned searches for each, twelve searches have been
  // started and dropped along the way, and the outer list still comes out whole.
  EXPECT_EQ(outer, (std::vector<std::string>{"LOCKED.KRY", "PROG1.KRY", "prog2.kry", "PROGRA~1.KRY"}));
  EXPECT_EQ(inner, std::vector<std::string>(4, "IN.TXT"));
  // A copy of a record goes on where the record was.
  ASSERT_FALSE(dos_find_first("*.KRY", 0x31).failed());
  // The 43 bytes are the whole record, including what find next needs to continue. Both copies
  // stand after LOCKED.KRY, so each goes on to PROG1.KRY, and advancing one does not move the
  // other.
  move_in_memory(INNER, DTA, 43);
  ASSERT_FALSE(dos_find_next().failed());
  EXPECT_EQ(name_in_dta(), "PROG1.KRY");
  dos_set_transfer_address(INNER);
  ASSERT_FALSE(dos_find_next().failed());
  char name[13];
  copy_from_memory(INNER + 30, name, 13);
  EXPECT_STREQ(name, "PROG1.KRY");
}

TEST_F(DosFind, EveryHostFileIsListedByANameThatOpensIt) {
  // Many long names with one beginning, names DOS cannot spell, and a host
  // file that already has the alias the first long name would get.
  std::vector<std::string> names;
  // Twelve names share one stem, so their numbers need two digits and the stem has to shrink to
  // make room.
  for (int i = 0; i < 12; ++i) names.push_back("longname-" + std::to_string(i) + ".text");
  for (const char* n : {"two words.kry", "a.b.c", "caf\xC3\xA9.kry", "LONGNA~1.TEX"}) names.push_back(n);
  for (const std::string& n : names) put(n, n);
  uint16_t error;
  const std::vector<std::string> found = find_all("*.*", 0x31, error);
  std::vector<std::string> contents;
  // Each file holds its own host name, so reading through the listed name tells which file was
  // really opened. SUBDIR is listed too, but opening it yields an error text that equals none of
  // the names.
  for (const std::string& n : found) {
    EXPECT_TRUE(fits_dos_name(n)) << n;
    contents.push_back(read_dos(n));
  }
  for (const std::string& n : names)
    EXPECT_EQ(std::count(contents.begin(), contents.end(), n), 1) << n;
}

TEST(DosShortNames, AliasesKeepWhatDosCanShowAndAreUnique) {
  // The two lists pair up by position. program-1.kry gets ~2 although PROGRA~1.KRY comes later in
  // the list, so names that already fit must be claimed before any alias is given out.
  const std::vector<std::string> host = {"two words.kry", "a.b.c",          "data.json",
                                         "caf\xC3\xA9.kry", ".bashrc",      "NAME.",
                                         "PROG.KRY",        "program-1.kry", "PROGRA~1.KRY",
                                         "program-2.kry"};
  // Only the last dot starts an extension, so a.b.c becomes AB~1.C, and .json is cut to three
  // letters. The two bytes of the accented letter become a single underscore.
  const std::vector<std::string> dos = {"TWOWOR~1.KRY", "AB~1.C",       "DATA~1.JSO",
                                        "CAF_~1.KRY",   "BASHRC~1",     "NAME~1",
                                        "PROG.KRY",     "PROGRA~2.KRY", "PROGRA~1.KRY",
                                        "PROGRA~3.KRY"};
  EXPECT_EQ(dos_names_of(host), dos);
  std::vector<std::string> many;
  for (int i = 0; i < 10; ++i) many.push_back("longname" + std::to_string(i));
  // The tenth alias needs two digits, so the stem drops from six letters to five and the name
  // stays at eight characters.
  EXPECT_EQ(dos_names_of(many)[9], "LONGN~10");
}

TEST(DosShortNames, FieldsMatchAsDosMatchesThem) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  };
  // Name and extension are matched as separate fields. "*" alone leaves the extension empty and so
  // misses PROG.KRY, a "?" also matches the blank after a short name, and whatever follows "*"
  // within a field is ignored, so A*B matches AXYZ.
  const Case cases[] = {
      {"*.KRY", "prog.kry", true},  {"*.KRY", "PROG.TXT", false}, {"*", "README", true},
      {"*", "PROG.KRY", false},     {"*.*", "README", true},      {"P?OG.*", "PROG.K", true},
      {"PROG?.KRY", "PROG.KRY", true}, {"A*B.KRY", "AXYZ.KRY", true}, {"*.K", "A.KRY", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(dos_fields_match(dos_field_form(c.pattern), dos_field_form(c.name)), c.match)
        << c.pattern << " " << c.name;
}

// ---- Device errors ----------------------------------------------------------

// Linux files, with one kind of failure injected into the calls that read
// or change the disk (opening for reading and looking at names excepted).
struct FailingFiles : host::HostFiles {
  using FileError = host::FileError;
  // Calls that do not fail go to the test host's own files, so handles opened before this object
  // is connected keep working through it.
  host::LinuxFiles& real = test::test_host().files;
  FileError error = FileError::None;
  bool failing() const { return error != FileError::None; }

  FileError open(const std::string& p, host::Access a, bool c, int& fd) override {
    // Opening for reading gets through even while failing, so an injected error shows up in the
    // later read and not in the open.
    return a != host::Access::Read && failing() ? error : real.open(p, a, c, fd);
  }
  FileError read(int fd, uint8_t* b, size_t n, size_t& got) override {
    // The count is cleared before failing, so the caller is not left with an old value.
    got = 0;
    return failing() ? error : real.read(fd, b, n, got);
  }
  FileError write(int fd, const uint8_t* b, size_t n, size_t& put) override {
    // A full disk takes half of the bytes, so a write of 8 reports 4. Other failures report 0.
    put = error == FileError::NoSpace ? n / 2 : 0;
    return failing() ? error : real.write(fd, b, n, put);
  }
  FileError make_directory(const std::string& p) override {
    return failing() ? error : real.make_directory(p);
  }
  FileError seek(int fd, int64_t o, int w, uint64_t& pos) override { return real.seek(fd, o, w, pos); }
  FileError close(int fd) override { return real.close(fd); }
  FileError resize(int fd, uint64_t size) override { return real.resize(fd, size); }
  bool input_waiting(int fd) override { return real.input_waiting(fd); }
  FileError info(const std::string& p, host::FileInfo& i) override { return real.info(p, i); }
  FileError list(const std::string& d, std::vector<host::DirEntry>& e) override {
    return failing() ? error : real.list(d, e);
  }
  FileError remove(const std::string& p) override { return real.remove(p); }
  FileError rename(const std::string& a, const std::string& b) override { return real.rename(a, b); }
  FileError remove_directory(const std::string& p) override { return real.remove_directory(p); }
  FileError set_read_only(const std::string& p, bool r) override { return real.set_read_only(p, r); }
  std::string start_directory() override { return real.start_directory(); }
  bool within(const std::string& d, const std::string& p) override { return real.within(d, p); }
};

TEST_F(DosFiles, DeviceFailuresGoToTheCriticalErrorHandler) {
  put("F", "data");
  // The file is opened before the failing host is connected, so every case below has a working
  // handle and only the service under test can fail.
  const uint16_t rw = uint16_t(dos_open("F", 0x02).value);
  FailingFiles failing;
  host::Host h{&test::test_host().display, &failing, &test::test_host().clock, nullptr};
  pc_connect(h);
  using host::FileError;
  struct Case {
    FileError error;
    const char* what;
    // The call is kept as a function pointer and run in the loop, after the error has been set. A
    // result stored in the table would have been computed too early.
    DosResult (*call)(uint16_t);
    int code;  // -1: no critical error
    uint8_t ah;
  };
  // The lambdas below capture nothing, as a function pointer requires. They can use this buffer
  // only because it is static.
  static uint8_t buf[8];
  // The handler's ah tells whether the operation was a write, whether it touched the directory or
  // the data area, and whether the device is a disk at all. The same host error can give different
  // codes: Other is a general failure on a disk file but a write fault on the console, handle 1.
  const Case cases[] = {
      {FileError::ReadOnlyFileSystem, "create", [](uint16_t) { return dos_create("NEW", 0); },
       critical::WRITE_PROTECTED, critical::AH_WRITE | critical::AH_DIRECTORY_AREA},
      {FileError::ReadOnlyFileSystem, "mkdir", [](uint16_t) { return dos_make_directory("DIR"); },
       critical::WRITE_PROTECTED, critical::AH_WRITE | critical::AH_DIRECTORY_AREA},
      {FileError::DeviceFailure, "write", [](uint16_t f) { return dos_write_bytes(f, buf, 8); },
       critical::WRITE_FAULT, critical::AH_WRITE | critical::AH_DATA_AREA},
      {FileError::DeviceFailure, "read", [](uint16_t f) { return dos_read_bytes(f, buf, 8); },
       critical::READ_FAULT, critical::AH_DATA_AREA},
      {FileError::Other, "read", [](uint16_t f) { return dos_read_bytes(f, buf, 8); },
       critical::GENERAL_FAILURE, critical::AH_DATA_AREA},
      {FileError::Other, "console", [](uint16_t) { return dos_write_bytes(1, buf, 8); },
       critical::WRITE_FAULT, critical::AH_WRITE | critical::AH_NOT_A_DISK},
      {FileError::DeviceFailure, "find", [](uint16_t) { return dos_find_first("*.*", 0x31); },
       critical::READ_FAULT, critical::AH_DIRECTORY_AREA},
  };
  for (const Case& c : cases) {
    failing.error = c.error;
    g_criticals.clear();
    // The service returns the failure to its caller after the handler has run, and the handler
    // runs exactly once.
    EXPECT_EQ(c.call(rw).error, FAIL_ON_CRITICAL) << c.what;
    ASSERT_EQ(g_criticals.size(), 1u) << c.what;
    EXPECT_EQ(g_criticals[0].code, c.code) << c.what;
    EXPECT_EQ(g_criticals[0].ah, c.ah) << c.what;
  }
  // A full disk is a short write, not an error; a new entry on it is refused.
  failing.error = FileError::NoSpace;
  g_criticals.clear();
  DosResult r = dos_write_bytes(rw, buf, 8);
  EXPECT_FALSE(r.failed());
  EXPECT_EQ(r.value, 4u);
  EXPECT_EQ(dos_make_directory("DIR").error, ACCESS_DENIED);
  EXPECT_TRUE(g_criticals.empty());
  failing.error = FileError::None;
  dos_close(rw);
  // The failing host is a local object. It has to be disconnected before it goes out of scope,
  // because the teardown calls DOS services before it connects the test host itself.
  test::connect_test_host();
}

TEST_F(DosFiles, AFullDeviceIsAShortWrite) {
  DriveRoots roots;
  // With /dev as the root of D:, the DOS name FULL finds the Linux device /dev/full, on which each
  // write fails for lack of space.
  roots[3] = "/dev";
  dos_files_init(roots);
  dos_select_drive(DRIVE_D);
  DosResult h = dos_open("FULL", 0x01);
  ASSERT_FALSE(h.failed());
  DosResult r = dos_write_bytes(uint16_t(h.value), reinterpret_cast<const uint8_t*>("abc"), 3);
  EXPECT_FALSE(r.failed());
  // Nothing fits, so the short write is zero bytes long, still without an error.
  EXPECT_EQ(r.value, 0u);
  EXPECT_TRUE(g_criticals.empty());
  dos_close(uint16_t(h.value));
}

// ---- Printer and auxiliary device -------------------------------------------

TEST_F(DosFiles, PrinterAndAuxiliaryOutputReachTheirSinksOrFailAsNotReady) {
  const uint8_t text[] = {'h', 'i'};
  // Handle 3 is the auxiliary device and 4 the printer. Neither has a sink yet.
  for (uint16_t handle : {3, 4}) {
    g_criticals.clear();
    EXPECT_EQ(dos_write_bytes(handle, text, 2).error, FAIL_ON_CRITICAL);
    ASSERT_EQ(g_criticals.size(), 1u);
    EXPECT_EQ(g_criticals[0].code, critical::NOT_READY);
    EXPECT_TRUE(g_criticals[0].ah & critical::AH_NOT_A_DISK);
  }
  // The text already in the file must survive, which shows that a sink appends and does not start
  // over.
  put("PRN.TXT", "before:");
  ASSERT_TRUE(dos_set_device_sink(4, host("PRN.TXT")));
  ASSERT_TRUE(dos_set_device_sink(3, host("AUX.TXT")));
  EXPECT_EQ(dos_write_bytes(4, text, 2).value, 2u);
  // Single-character printer output goes to the same sink as handle 4, so its "!" follows "hi".
  EXPECT_FALSE(dos_printer_output('!').failed());
  EXPECT_EQ(dos_write_bytes(3, text, 1).value, 1u);
  EXPECT_EQ(get("PRN.TXT"), "before:hi!");
  EXPECT_EQ(get("AUX.TXT"), "h");
  // The sinks are wiring: a reset keeps them.
  pc_reset();
  // Unlike the sinks, the handler does not survive the reset and has to be set again for the
  // checks that follow.
  dos_set_critical_error_handler(record_critical);
  EXPECT_EQ(dos_write_bytes(4, text, 1).value, 1u);
  EXPECT_EQ(get("PRN.TXT"), "before:hi!h");

  // A sink that cannot take the bytes is a write fault of the device.
  ASSERT_TRUE(dos_set_device_sink(4, "/dev/full"));
  g_criticals.clear();
  EXPECT_EQ(dos_printer_output('x').error, FAIL_ON_CRITICAL);
  ASSERT_EQ(g_criticals.size(), 1u);
  EXPECT_EQ(g_criticals[0].code, critical::WRITE_FAULT);
  EXPECT_TRUE(g_criticals[0].ah & critical::AH_NOT_A_DISK);
  // Connecting a sink reports failure at once when its file cannot be opened, as with this missing
  // directory.
  EXPECT_FALSE(dos_set_device_sink(4, host("NONE/PRN.TXT")));
}

// ---- The command processor --------------------------------------------------

TEST_F(DosFiles, TheEnvironmentNamesTheCommandProcessorThatRunsHostCommands) {
  const uint32_t psp_base = uint32_t(PSP_SEG) * 16;
  // The PSP holds the environment as a segment, and a segment times 16 is its address in memory.
  const uint32_t env = uint32_t(rd16(psp_base + psp::ENVIRONMENT)) * 16;
  char text[24];
  copy_from_memory(env, text, sizeof text);
  // The variable takes 22 characters. One zero ends it and a second one ends the environment,
  // which makes 24 bytes.
  EXPECT_EQ(std::string(text, 24), std::string("COMSPEC=C:\\COMMAND.COM\0\0", 24));

  const std::string out = host("out.txt");
  // The command tail may end in a carriage return, as DOS passes it, or without one, as in the
  // next call. The return must not reach the host command.
  EXPECT_FALSE(dos_exec("C:\\COMMAND.COM", "/C echo one > '" + out + "'\r").failed());
  EXPECT_EQ(get("out.txt"), "one\n");
  // An exit status of 3 belongs to the program that ran. The exec itself still counts as
  // successful.
  EXPECT_FALSE(dos_exec("c:\\command.com", "/c  echo two >> '" + out + "'; exit 3").failed());
  EXPECT_EQ(get("out.txt"), "one\ntwo\n");
  EXPECT_EQ(dos_exec("C:\\OTHER.EXE", "/C true").error, FILE_NOT_FOUND);
  // A path without a drive letter means the current drive, and the command processor is found only
  // on C:. The same path works once C: is selected.
  EXPECT_EQ(dos_exec("\\COMMAND.COM", "/C true").error, FILE_NOT_FOUND);  // D: is current
  dos_select_drive(DRIVE_C);
  EXPECT_FALSE(dos_exec("\\COMMAND.COM", "/C true").failed());
}

// ---- Reset ------------------------------------------------------------------

TEST_F(DosFiles, ResetClosesFilesAndPutsDrivesAndDirectoriesBack) {
  std::string start_c;
  // The directory that C: starts in is not fixed by the test, so it is noted now and compared
  // after the reset.
  ASSERT_FALSE(dos_current_directory(DRIVE_C + 1, start_c).failed());
  put("F", "x");
  std::filesystem::create_directory(host("SUB"));
  const DosResult first = dos_open("F", 0);
  // Handles 0 to 4 are the standard devices, so the first opened file gets 5.
  EXPECT_EQ(first.value, 5u);
  EXPECT_EQ(dos_open("F", 0).value, 6u);
  ASSERT_FALSE(dos_change_directory("SUB").failed());
  ASSERT_FALSE(dos_change_directory("C:\\").failed());
  ASSERT_FALSE(dos_find_first("*.*", 0x31).failed());

  pc_reset();
  EXPECT_EQ(dos_close(6).error, INVALID_HANDLE);
  EXPECT_EQ(dos_current_drive(), DRIVE_C);
  EXPECT_EQ(dos_find_next().error, NO_MORE_FILES);
  std::string cur;
  ASSERT_FALSE(dos_current_directory(DRIVE_D + 1, cur).failed());
  // D: goes back to its root, but C: goes back to the directory it had at the start, not to its
  // root.
  EXPECT_EQ(cur, "");
  ASSERT_FALSE(dos_current_directory(DRIVE_C + 1, cur).failed());
  EXPECT_EQ(cur, start_c);
  // Getting 5 again shows that the reset freed both handles left open above.
  EXPECT_EQ(dos_open("D:F", 0).value, 5u);
}

}  // namespace
}  // namespace kry
