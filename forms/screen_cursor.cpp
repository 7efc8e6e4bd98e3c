/*
 * Keeps one process-wide cursor value and maps it to a system shape: the hourglass value loads the
 * wait cursor, and every other value loads the arrow.
 */
#include "forms/screen_cursor.h"

#include <windows.h>

namespace forms {

namespace {
int current = cursor_default;

HCURSOR shape(int cursor)
{
    return LoadCursorW(nullptr, cursor == cursor_hourglass ? MAKEINTRESOURCEW(32514) /* IDC_WAIT */
                                                           : MAKEINTRESOURCEW(32512) /* IDC_ARROW */);
}
}  // namespace

int screen_cursor() noexcept { return current; }

void set_screen_cursor(int cursor) noexcept
{
    // Setting the current value again does nothing, so the shape is not reloaded.
    if (cursor == current) return;
    current = cursor;
    SetCursor(shape(cursor));
}

bool apply_screen_cursor() noexcept
{
    // At the default value it answers false, so windows keep their usual cursor handling.
    if (current == cursor_default) return false;
    SetCursor(shape(current));
    return true;
}

cursor_wait::cursor_wait() noexcept : saved_(screen_cursor()) { set_screen_cursor(cursor_hourglass); }
cursor_wait::~cursor_wait() { set_screen_cursor(saved_); }

}  // namespace forms
