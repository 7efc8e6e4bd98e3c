#pragma once
#include <windows.h>

#include <functional>
#include <string>

namespace forms::testing {

// Drives modal UI without a person, the way Win32 conformance tests do: a
// thread timer, which every modal loop dispatches, waits for a visible window of
// this thread that `match` accepts and then runs `action` on it once. When no
// such window shows up within the time limit, the driver closes whatever modal
// UI is open (menus and the active window) so the test does not hang, and
// `timed_out()` answers true.
class modal_driver {
public:
    modal_driver(std::function<bool(HWND)> match, std::function<void(HWND)> action, DWORD limit_ms = 10000);
    ~modal_driver();
    modal_driver(const modal_driver&) = delete;
    modal_driver& operator=(const modal_driver&) = delete;

    bool done() const noexcept { return done_; }
    bool timed_out() const noexcept { return timed_out_; }

private:
    static void CALLBACK tick(HWND, UINT, UINT_PTR id, DWORD);
    std::function<bool(HWND)> match_;
    std::function<void(HWND)> action_;
    DWORD deadline_;
    UINT_PTR timer_ = 0;
    bool done_ = false;
    bool timed_out_ = false;
};

// Matchers.
std::function<bool(HWND)> caption_is(std::wstring caption);
std::function<bool(HWND)> class_is(std::wstring class_name);

// Small helpers for actions.
std::wstring class_name(HWND h);
// The first descendant of `parent` of the given class and text (empty text: any).
HWND find_child(HWND parent, const std::wstring& class_name, const std::wstring& text = {});
// Presses a button as the user would.
void press(HWND button);
// Runs pending messages of this thread.
void pump_messages(DWORD for_ms = 50);

}  // namespace forms::testing
