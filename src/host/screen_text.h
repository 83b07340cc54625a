// The final text screen as lines of UTF-8, for the screen-text file. Text
// modes read the cells; graphics modes recognise characters by their
// shapes in the PC font. Sees the host interfaces, the font and the PC
// character set; touches nothing.
#pragma once
#include <string>

#include "host/interfaces.h"

namespace kry::host {

// Every row of the grid as a line ended by "\n", each character through
// the PC character set (code 0 as a space), trailing spaces removed. In a
// graphics mode a cell's ink is the pixels that differ from its most
// frequent colour (where colours tie, each in turn, lowest first); ink that
// is exactly a character's shape in the font of
// the mode's height (8 rows in 200-line modes, 14 in 350-line, 16 in
// 480-line) is that character, any other cell a space. False, and `text`
// untouched, when the view's graphics raster cannot be read yet.
bool screen_text(const ScreenView& view, std::string& text);

}  // namespace kry::host
