// The small interfaces through which the emulated PC reaches the host: a
// display sink, host files, a clock. The PC holds one pointer to each;
// main.cpp creates the backends and plugs them in. Nothing in these
// interfaces is Linux-specific: host errors arrive as FileError values, and
// only the backends know the host's own error numbers.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kry::host {

// A colour as the host shows it.
struct Rgb {
  uint8_t r, g, b;
};

// The emulated display as it looks now, for backends that draw the whole
// screen and for the screenshot and screen-text files. The pointers stay
// valid until the PC runs again.
struct ScreenView {
  uint8_t mode = 3;                 // the video mode
  bool graphics = false;            // a raster of pixels rather than a grid of cells
  uint8_t columns = 80, rows = 25;  // the text grid
  uint8_t cell_height = 16;         // scan lines of a character cell: 8, 14 or 16
  // Text modes: rows x columns pairs of character code and attribute, row by
  // row (the page on show).
  const uint8_t* cells = nullptr;
  // Graphics modes: width x height colour numbers (0 to 15), one byte per
  // pixel, row by row; nullptr while the mode's raster cannot be shown yet.
  uint16_t width = 0, height = 0;
  const uint8_t* pixels = nullptr;
  // The colour each colour number shows: in text modes an attribute's
  // foreground (low four bits) and background (bits 4 to 6, or 4 to 7
  // without blinking); in graphics modes a pixel's value.
  Rgb colours[16] = {};
  Rgb border = {};
  bool blink = true;        // attribute bit 7 blinks the character
  bool monochrome = false;  // the monochrome adapter: foreground 1 underlines
  // The text cursor: the scan lines start to end of its cell are lit (start
  // above end: none); hidden altogether when not visible.
  bool cursor_visible = true;
  uint8_t cursor_row = 0, cursor_column = 0, cursor_start = 6, cursor_end = 7;
  uint32_t bells = 0;  // bells rung since power-on
};

// Where the emulated display's output goes.
struct DisplaySink {
  virtual ~DisplaySink() = default;
  // Characters written at the text cursor, in order, as teletype output.
  // False once a write to the host has failed (the backend has said why on
  // standard error); what follows is dropped.
  virtual bool teletype(const uint8_t* text, size_t n) = 0;
  // Writes out whatever the backend still holds (before a message on
  // standard error, and at exit).
  virtual void flush() = 0;
  // The end of the process: what the backend still has to show. False when
  // a write to the host has failed.
  virtual bool finish() = 0;
  // A new machine: what the backend holds of the old one is dropped.
  virtual void reset() = 0;
  // Whether the backend draws the whole screen; only such a backend is
  // offered the screen.
  virtual bool draws_screen() { return false; }
  // Whether a frame is due: asked often and cheaply, so that the backend
  // keeps to the display's rate.
  virtual bool frame_due() { return true; }
  // The screen now: when a frame is due, and at once (urgent) when the
  // program is about to wait for input or to end.
  virtual void show(const ScreenView& view, bool urgent) {
    (void)view;
    (void)urgent;
  }
};

// Failures of host file operations, sorted the way the DOS services need them.
enum class FileError : uint8_t {
  None,
  NotFound,            // no such file
  NoSuchDirectory,     // a directory on the way does not exist, or is not one
  TooManyOpen,         // the host is out of file descriptors
  Denied,              // permission refused, or the name is a directory
  BadHandle,           // the descriptor is not open
  Exists,              // the target of a create or rename exists
  NotEmpty,            // a directory to remove still holds entries
  NoSpace,             // the disk is full
  ReadOnlyFileSystem,  // the file system is mounted read-only
  DeviceFailure,       // an input/output error of the device
  Other,
  CrossDevice,         // a rename between two host file systems
};

struct FileInfo {
  bool directory = false;
  bool read_only = false;  // nobody may write it (no write permission bits)
  uint64_t size = 0;
  int64_t modified = 0;    // seconds since 1970, local time as the clock gives it
};

struct DirEntry {
  std::string name;
  FileInfo info;
};

enum class Access : uint8_t { Read, Write, ReadWrite };

// Standard input, output and error are descriptors 0, 1 and 2; standard
// output is shared with the stream display, so that what they write stays
// in order.
struct HostFiles {
  virtual ~HostFiles() = default;
  // Opens an existing file, or with `create` creates one (an existing file
  // is truncated).
  virtual FileError open(const std::string& path, Access access, bool create, int& fd) = 0;
  virtual FileError read(int fd, uint8_t* buf, size_t n, size_t& got) = 0;
  virtual FileError write(int fd, const uint8_t* buf, size_t n, size_t& written) = 0;
  // whence: 0 from the start, 1 from the current position, 2 from the end.
  virtual FileError seek(int fd, int64_t offset, int whence, uint64_t& position) = 0;
  virtual FileError close(int fd) = 0;
  // Cuts or extends the file to `size` bytes.
  virtual FileError resize(int fd, uint64_t size) {
    (void)fd;
    (void)size;
    return FileError::Other;
  }
  // Whether more input waits on a descriptor (a file before its end, a
  // device with bytes ready).
  virtual bool input_waiting(int fd) = 0;
  virtual FileError info(const std::string& path, FileInfo& out) = 0;
  virtual FileError list(const std::string& directory, std::vector<DirEntry>& out) = 0;
  virtual FileError remove(const std::string& path) = 0;
  virtual FileError rename(const std::string& from, const std::string& to) = 0;
  virtual FileError make_directory(const std::string& path) = 0;
  virtual FileError remove_directory(const std::string& path) = 0;
  virtual FileError set_read_only(const std::string& path, bool read_only) = 0;
  // The host's current directory when the process started.
  virtual std::string start_directory() = 0;
  // Whether a path, with every link on it followed, stays inside a
  // directory (for a path that does not exist yet: its directory; a link
  // that leads nowhere does not count as inside). A host without links
  // keeps every path where it names it.
  virtual bool within(const std::string& directory, const std::string& path) {
    (void)directory;
    (void)path;
    return true;
  }
};

// The local date and time.
struct LocalTime {
  uint16_t year;
  uint8_t month, day, weekday;  // weekday 0 = Sunday
  uint8_t hour, minute, second, centisecond;
};

struct HostClock {
  virtual ~HostClock() = default;
  virtual LocalTime now() = 0;
};

// Runs host programs for the emulated command processor.
struct HostChildren {
  virtual ~HostChildren() = default;
  // Runs a program (argv[0] its path) and waits for it, with standard
  // output flushed before and the terminal handed to it while it runs and
  // taken back after. The child's exit status is not kept. NotFound when the
  // program does not exist, Other when it cannot be started (the backend
  // has said why on standard error).
  virtual FileError run(const std::vector<std::string>& argv) = 0;
};

// What a key read found.
enum class KeyWait : uint8_t { Key, None, Ended };

// The keyboard: keys as the PC's keyboard delivers them, one key word each
// (the scan code in the high byte, the character in the low; an extended
// key has character 0).
struct KeySource {
  virtual ~KeySource() = default;
  // The next key, waiting at most timeout_ms milliseconds for it (0 looks
  // once, a negative limit waits as long as it takes). Ended once the input
  // has ended and every key of it has been handed over.
  virtual KeyWait next_key(int timeout_ms, uint16_t& key) = 0;
  // Whether a look without waiting could find a key now: cheap, asked
  // often; a backend may say no until some time has passed since its last
  // look.
  virtual bool worth_looking() { return true; }
  // Whether every key is there from the start (standard input that is not
  // a terminal): such keys reach the PC's keyboard as the program takes
  // them, a batch when its buffer has run empty, rather than all at once.
  virtual bool typed_ahead() { return false; }
  // The shift keys held now, as the BIOS keeps them: bit 0 right Shift, bit
  // 1 left Shift, bit 2 Ctrl, bit 3 Alt (bits 4 to 7 the lock keys). A
  // terminal cannot tell, and reports none.
  virtual uint8_t shift_state() { return 0; }
};

// Everything the PC is connected to.
struct Host {
  DisplaySink* display = nullptr;
  HostFiles* files = nullptr;
  HostClock* clock = nullptr;
  HostChildren* children = nullptr;
  KeySource* keys = nullptr;
};

}  // namespace kry::host
