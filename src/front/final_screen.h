// The final screen's files at exit: KRY_SCREEN_TEXT=FILE gets the text
// screen as UTF-8 lines, KRY_SCREENSHOT=FILE.png the picture. Reads the
// emulated display; writes only the files named.
#pragma once

namespace kry::front {

// Writes the files the settings name; false when one could not be written
// (the message is on standard error).
bool write_final_screen();

}  // namespace kry::front
