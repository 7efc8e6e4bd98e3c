/*
 * Drives modal UI in tests through thread timers. Each driver registers a 30 ms timer whose
 * callback finds the driver in a map by timer id and checks this thread's visible top-level
 * windows against the matcher. It then either runs the action once or, after the deadline, ends
 * any menu and closes the active window. Both outcomes kill the timer and remove the map entry, so
 * the destructor only has to clean up a driver that never fired.
 */
#include "forms/testing/modal_driver.h"
#include "forms/window.h"

#include <map>
#include <vector>

namespace forms::testing {

namespace {
std::map<UINT_PTR, modal_driver*>& drivers()
{
    // A thread timer with no window carries no user data, so the timer id is the only way back to
    // its driver.
    static std::map<UINT_PTR, modal_driver*> all;
    return all;
}

struct search {
    const std::function<bool(HWND)>* match;
    HWND found = nullptr;
};

BOOL CALLBACK visit(HWND h, LPARAM lparam)
{
    auto* s = reinterpret_cast<search*>(lparam);
    // Returning FALSE stops the enumeration at the first visible match.
    if (IsWindowVisible(h) && (*s->match)(h)) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

modal_driver::modal_driver(std::function<bool(HWND)> match, std::function<void(HWND)> action, DWORD limit_ms)
    : match_(std::move(match)), action_(std::move(action)), deadline_(GetTickCount() + limit_ms)
{
    timer_ = SetTimer(nullptr, 0, 30, &modal_driver::tick);
    drivers()[timer_] = this;
}

modal_driver::~modal_driver()
{
    if (timer_) {
        KillTimer(nullptr, timer_);
        drivers().erase(timer_);
    }
}

void CALLBACK modal_driver::tick(HWND, UINT, UINT_PTR id, DWORD)
{
    auto it = drivers().find(id);
    if (it == drivers().end()) return;
    modal_driver* self = it->second;
    search s{&self->match_};
    EnumThreadWindows(GetCurrentThreadId(), &visit, reinterpret_cast<LPARAM>(&s));
    if (s.found) {
        // The timer is stopped and the entry removed before the action runs, so the action runs
        // once even if it enters a modal loop that keeps dispatching timers.
        KillTimer(nullptr, id);
        drivers().erase(id);
        self->timer_ = 0;
        self->done_ = true;
        try {
            self->action_(s.found);
        } catch (...) {
        }
        return;
    }
    // The signed difference survives GetTickCount wraparound. Example: deadline 0xFFFFFF00 and now
    // 0x00000010 give a positive 0x110, so the limit has passed.
    if (static_cast<LONG>(GetTickCount() - self->deadline_) > 0) {
        KillTimer(nullptr, id);
        drivers().erase(id);
        self->timer_ = 0;
        self->timed_out_ = true;
        // Ends an open menu loop, then posts WM_CLOSE to the active window to end the modal window
        // that holds the test.
        EndMenu();
        if (HWND active = GetActiveWindow()) PostMessageW(active, WM_CLOSE, 0, 0);
    }
}

std::wstring class_name(HWND h)
{
    wchar_t buffer[256] = {};
    GetClassNameW(h, buffer, 256);
    return buffer;
}

std::function<bool(HWND)> caption_is(std::wstring caption)
{
    return [caption](HWND h) { return window_text(h) == caption; };
}

std::function<bool(HWND)> class_is(std::wstring name)
{
    return [name](HWND h) { return class_name(h) == name; };
}

namespace {
struct child_search {
    const std::wstring& cls;
    const std::wstring& text;
    HWND found = nullptr;
};

BOOL CALLBACK visit_child(HWND h, LPARAM lp)
{
    auto* s = reinterpret_cast<child_search*>(lp);
    // Class names compare without regard to case; the window text must match exactly unless it is
    // empty.
    if (_wcsicmp(class_name(h).c_str(), s->cls.c_str()) == 0 && (s->text.empty() || window_text(h) == s->text)) {
        s->found = h;
        return FALSE;
    }
    return TRUE;
}
}  // namespace

HWND find_child(HWND parent, const std::wstring& cls, const std::wstring& text)
{
    child_search st{cls, text};
    EnumChildWindows(parent, &visit_child, reinterpret_cast<LPARAM>(&st));
    return st.found;
}

void press(HWND button) { SendMessageW(button, BM_CLICK, 0, 0); }

void pump_messages(DWORD for_ms)
{
    // Pending messages are processed at least once, even for zero milliseconds; the end check uses
    // the same signed difference as the timer.
    DWORD end = GetTickCount() + for_ms;
    MSG msg;
    do {
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        Sleep(5);
    } while (static_cast<LONG>(GetTickCount() - end) < 0);
}

}  // namespace forms::testing
