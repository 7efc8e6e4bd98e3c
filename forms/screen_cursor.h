#pragma once

namespace forms {

// The screen cursor: one value for all windows of this layer, as a number.
inline constexpr int cursor_default = 0;
inline constexpr int cursor_hourglass = -11;

int screen_cursor() noexcept;
// Sets the value and shows its shape at once.
void set_screen_cursor(int cursor) noexcept;
// Shows the shape of a non-default screen cursor; windows call it on WM_SETCURSOR
// and return TRUE when it answers true.
bool apply_screen_cursor() noexcept;

// Shows the hourglass for the guard's lifetime and puts back the cursor that was
// there before, also when an exception ends the scope.
class cursor_wait {
public:
    cursor_wait() noexcept;
    ~cursor_wait();
    cursor_wait(const cursor_wait&) = delete;
    cursor_wait& operator=(const cursor_wait&) = delete;

private:
    int saved_;
};

}  // namespace forms
