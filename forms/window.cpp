/*
 * Implements the window base class: it creates windows of registered own classes or of system
 * classes, routes messages of own-class windows to their object through one shared procedure, and
 * destroys them. create_own passes this as the creation parameter. At WM_NCCREATE the procedure
 * stores it in the window's user data, later messages go to handle_message, and at WM_NCDESTROY
 * the link is cleared. destroy_window also clears the link before DestroyWindow, so the object
 * gets no messages from its window's destruction.
 */
#include "forms/window.h"

#include <set>

#include "forms/module_handle.h"

namespace forms {

window::~window() { destroy_window(); }

void window::destroy_window() noexcept
{
    // hwnd_ is cleared before DestroyWindow, so handle() reads null during destruction and a
    // second call returns at once.
    HWND h = hwnd_;
    hwnd_ = nullptr;
    if (!h || !IsWindow(h)) return;
    // With the link cut first, the destruction messages go to DefWindowProcW instead of to an
    // object that is being torn down.
    if (own_class_) SetWindowLongPtrW(h, GWLP_USERDATA, 0);
    DestroyWindow(h);
}

void window::create_own(const class_style& cls, DWORD ex_style, DWORD style, const std::wstring& text, int x, int y,
                        int width, int height, HWND parent, HMENU menu_or_id)
{
    static std::set<std::wstring> registered;  // per module: this code is linked into one module
    HINSTANCE module = this_module();
    // The set records class names already handled, so registration is attempted once per name.
    if (!registered.count(cls.name)) {
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.style = cls.style;
        wc.lpfnWndProc = &window::window_procedure;
        wc.hInstance = module;
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
        wc.hbrBackground = cls.background;
        wc.lpszClassName = cls.name;
        if (!RegisterClassExW(&wc)) {
            // A class left behind by an earlier load of this module points at code
            // that is gone: replace it.
            UnregisterClassW(cls.name, module);
            RegisterClassExW(&wc);
        }
        registered.insert(cls.name);
    }
    own_class_ = true;
    // Passing this as lpCreateParams is what lets window_procedure find the object at WM_NCCREATE,
    // before CreateWindowExW returns.
    hwnd_ = CreateWindowExW(ex_style, cls.name, text.c_str(), style, x, y, width, height, parent, menu_or_id, module,
                            this);
}

void window::create_system(const wchar_t* class_name, DWORD ex_style, DWORD style, const std::wstring& text, int x,
                           int y, int width, int height, HWND parent, HMENU menu_or_id)
{
    own_class_ = false;
    // System classes keep their own procedure, so nothing links the window back to this object;
    // with own_class_ false, destroy_window leaves the user data alone.
    hwnd_ = CreateWindowExW(ex_style, class_name, text.c_str(), style, x, y, width, height, parent, menu_or_id,
                            this_module(), nullptr);
}

LRESULT window::handle_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    return default_handling(message, wparam, lparam);
}

LRESULT window::default_handling(UINT message, WPARAM wparam, LPARAM lparam)
{
    return DefWindowProcW(hwnd_, message, wparam, lparam);
}

LRESULT CALLBACK window::window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam)
{
    // WM_NCCREATE carries the creation parameter. Setting hwnd_ here lets handle_message use it
    // before CreateWindowExW returns. Messages that arrive earlier find no user data and get
    // default handling.
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lparam);
        auto* self = static_cast<window*>(create->lpCreateParams);
        if (self) {
            self->hwnd_ = hwnd;
            SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        }
    }
    auto* self = reinterpret_cast<window*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!self) return DefWindowProcW(hwnd, message, wparam, lparam);
    // After WM_NCDESTROY no further message reaches the object, and its hwnd_ reads null.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        self->hwnd_ = nullptr;
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    // An exception must not unwind through the system's message dispatch, so a throwing handler
    // gets default processing instead.
    try {
        return self->handle_message(message, wparam, lparam);
    } catch (...) {
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
}

// Sizes the buffer from GetWindowTextLengthW plus one for the terminator, then cuts it to the
// count actually copied. A length of 0 gives an empty string.
std::wstring window_text(HWND h)
{
    int n = GetWindowTextLengthW(h);
    std::wstring s(static_cast<size_t>(n < 0 ? 0 : n) + 1, L'\0');
    int got = GetWindowTextW(h, s.data(), static_cast<int>(s.size()));
    s.resize(static_cast<size_t>(got < 0 ? 0 : got));
    return s;
}

}  // namespace forms
