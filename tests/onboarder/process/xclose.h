#pragma once

// What a window manager does for a window's close button: sends it WM_DELETE_WINDOW. Kept
// apart from the tests, as Xlib's macros clash with Qt's names.
bool askToClose(unsigned long window);
