// The values kry's settings may take. A KRY_ setting with a fixed set of
// values that holds another is refused at start with a message naming the
// setting and the values it takes (exit code 2), never silently ignored.
// An empty value is the same as no setting.
#pragma once

namespace kry::front {

constexpr int BAD_SETTING_EXIT = 2;

// True when every such setting holds a value it may (and the terminal
// display has a terminal to draw on); otherwise false, and the message is
// on standard error.
bool settings_valid();

// The display backend: KRY_DISPLAY, or by default the terminal display
// when standard input and output are both terminals (and TERM is set and
// not "dumb"), the stream otherwise.
enum class DisplayChoice { Stream, Tty, Window };
DisplayChoice display_choice();

// A yes-or-no setting: true when it is "1".
bool setting_on(const char* name);

}  // namespace kry::front
