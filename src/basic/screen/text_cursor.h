// The text cursor: characters written at it, its movements with the wrap at
// the window's edges and the scroll at its top and bottom, paged output,
// the text window, and what other parts ask of it. Works through the
// platform's video and keyboard services and the screen's workspace fields.
#pragma once
#include <cstdint>

#include "pc/bios/video.h"

namespace kry {

// A character with the text attribute at the cursor, which then advances.
void text_char(uint8_t c);
// Byte 127: the character before the cursor erased, the cursor on it.
void text_delete();

void text_back();          // VDU 8
void text_forward();       // VDU 9
void text_line_feed();     // VDU 10
void text_up();            // VDU 11
void text_clear();         // VDU 12
void text_return();        // VDU 13
void text_home();          // VDU 30
void text_tab();           // VDU 31, x, y
void text_set_window();    // VDU 28, left, bottom, right, top
void paged_on();           // VDU 14
void paged_off();          // VDU 15

// The whole screen as the window, the cursor at its top left (VDU 26's text
// half).
void text_default_window();

// The blank that scrolling and clearing fill cells with, for the class.
uint8_t blank_attr();

// Where the cursor is on the display page (absolute cell coordinates).
CursorPos text_cursor();

// POS and VPOS: the cursor's column and row inside the text window.
struct WindowPos {
  int column, row;
};
WindowPos text_cursor_pos();

// The character at the cursor on the display page (0 reads as a space) in
// the high byte, its attribute in the low.
uint16_t read_char_at_cursor();

}  // namespace kry
