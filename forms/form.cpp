/*
 * Wraps a native top-level or child window as a container form. The constructor derives styles and
 * outer size from form_args. handle_message enforces the minimum size, remembers and restores the
 * focused control across activation, and turns a title-bar close into hiding or a cancel.
 * show_modal disables the thread's other windows and runs its own message loop until modal_result_
 * leaves modal_none or the window is gone, then re-enables them and hides the form. Owned
 * components live until the destructor releases them before the window.
 */
#include "forms/form.h"

#include "forms/safe_call.h"
#include "forms/screen_cursor.h"

namespace forms {

namespace {

COLORREF resolve(COLORREF c) { return c == CLR_INVALID ? GetSysColor(COLOR_BTNFACE) : c; }  // the container reads the rest

struct thread_windows {
    HWND except;
    std::vector<HWND> disabled;
};

// EnumThreadWindows callback: disables each visible, enabled window of the thread other than the
// form and records it, so show_modal enables exactly those again; returning TRUE keeps the
// enumeration going.
BOOL CALLBACK disable_one(HWND h, LPARAM lparam)
{
    auto* w = reinterpret_cast<thread_windows*>(lparam);
    if (h != w->except && IsWindowVisible(h) && IsWindowEnabled(h)) {
        EnableWindow(h, FALSE);
        w->disabled.push_back(h);
    }
    return TRUE;
}

}  // namespace

form::form(const form_args& args)
    : container(resolve(args.color)),
      min_width_(args.min_width),
      min_height_(args.min_height),
      position_(args.position)
{
    // A negative height such as the default -11 asks for that character height rather than a cell
    // height; the font is deleted in the destructor.
    font_ = CreateFontW(args.font_height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, args.font_name.c_str());

    create_params p;
    p.style = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
    p.ex_style = WS_EX_CONTROLPARENT;
    if (args.border == border_style::sizeable_tool_window) {
        p.style |= WS_THICKFRAME;
        p.ex_style |= WS_EX_TOOLWINDOW;
    } else {
        p.style |= DS_MODALFRAME;
        p.ex_style |= WS_EX_DLGMODALFRAME;
    }
    if (args.parent_window) {
        p.style |= WS_CHILD;
        p.parent = args.parent_window;
    } else {
        p.style |= WS_POPUP;
        p.parent = args.owner;
    }
    RECT r{0, 0, args.client_width, args.client_height};
    // The outer size is derived from the requested client size, with WS_CHILD masked out of the
    // style passed and no menu counted.
    AdjustWindowRectEx(&r, p.style & ~WS_CHILD, FALSE, p.ex_style);
    p.x = args.left;
    p.y = args.top;
    p.width = r.right - r.left;
    p.height = r.bottom - r.top;
    // The hook runs last, so it can override style, position, size and parent before the window is
    // created.
    if (args.on_create_params) args.on_create_params(p);

    create_own({L"yolm_form", CS_DBLCLKS, nullptr}, p.ex_style, p.style, args.caption, p.x, p.y, p.width, p.height,
               p.parent, nullptr);
}

form::~form()
{
    while (!owned_.empty()) owned_.pop_back();
    // owned_ was emptied newest first just above, so every owned component is destroyed before the
    // form's window.
    destroy_window();
    if (font_) DeleteObject(font_);
}

std::wstring form::caption() const { return window_text(handle()); }

void form::set_caption(const std::wstring& caption) { SetWindowTextW(handle(), caption.c_str()); }

void form::set_color(COLORREF color)
{
    set_background(color);
    InvalidateRect(handle(), nullptr, TRUE);
}

namespace {
RECT outer(HWND h)
{
    RECT r{};
    GetWindowRect(h, &r);
    // For a child form the screen rectangle is mapped into the parent's client coordinates, so
    // left and top match what set_position takes.
    if (HWND parent = GetParent(h); parent && (GetWindowLongPtrW(h, GWL_STYLE) & WS_CHILD))
        MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}
}  // namespace

int form::left() const noexcept { return outer(handle()).left; }
int form::top() const noexcept { return outer(handle()).top; }
int form::width() const noexcept { RECT r = outer(handle()); return r.right - r.left; }
int form::height() const noexcept { RECT r = outer(handle()); return r.bottom - r.top; }

void form::set_position(int left, int top)
{
    SetWindowPos(handle(), nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void form::set_size(int width, int height)
{
    SetWindowPos(handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int form::client_width() const noexcept { RECT r{}; GetClientRect(handle(), &r); return r.right; }
int form::client_height() const noexcept { RECT r{}; GetClientRect(handle(), &r); return r.bottom; }

bool form::visible() const noexcept { return IsWindowVisible(handle()) != FALSE; }

void form::centre_on_screen() noexcept
{
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Centres within the work area; with a work area 1040 high and a form 300 high, top is (1040 -
    // 300) / 2 = 370.
    set_position(work.left + (work.right - work.left - width()) / 2, work.top + (work.bottom - work.top - height()) / 2);
}

void form::show()
{
    if (visible()) {
        SetWindowPos(handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    } else {
        if (position_ == form_position::screen_center) centre_on_screen();
        if (on_show) on_show();
        remembered_focus_ = nullptr;  // a form that appears starts on its first control
        ShowWindow(handle(), SW_SHOW);
    }
    // Activation gives the focus to the active control (WM_ACTIVATE); a form
    // that was active already gets it here unless one of its controls has it.
    HWND focus = GetFocus();
    if (GetActiveWindow() == handle() && !(focus && IsChild(handle(), focus))) focus_active_control();
}

void form::hide() { ShowWindow(handle(), SW_HIDE); }

HWND form::active_control() const noexcept
{
    HWND h = remembered_focus_;
    // The remembered control counts only while it still exists, is a child of this form and is
    // visible and enabled; otherwise the first tab stop is chosen.
    if (h && IsWindow(h) && IsChild(handle(), h) && IsWindowVisible(h) && IsWindowEnabled(h)) return h;
    return GetNextDlgTabItem(handle(), nullptr, FALSE);
}

void form::focus_active_control() noexcept
{
    if (HWND target = active_control()) SetFocus(target);
}

int form::show_modal()
{
    // A second call while the loop runs, or a call without a window, returns modal_cancel at once
    // and changes nothing.
    if (in_modal_ || !handle()) return modal_cancel;
    thread_windows others{handle(), {}};
    EnumThreadWindows(GetCurrentThreadId(), &disable_one, reinterpret_cast<LPARAM>(&others));
    modal_result_ = modal_none;
    in_modal_ = true;
    // The guard runs on every exit, including an exception from a handler, so the disabled windows
    // are re-enabled, in_modal_ cleared and the form hidden.
    struct restore {
        form& f;
        thread_windows& others;
        ~restore()
        {
            for (HWND h : others.disabled)
                if (IsWindow(h)) EnableWindow(h, TRUE);
            f.in_modal_ = false;
            if (f.handle()) f.hide();
        }
    } restore_on_exit{*this, others};

    show();
    SetForegroundWindow(handle());
    focus_active_control();

    MSG msg;
    // The loop also ends when the form's window disappears while it is modal.
    while (modal_result_ == modal_none && handle()) {
        BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // GetMessageW returned 0 for WM_QUIT; posting it again lets the outer message loop see
            // it and end too, while this form ends with modal_cancel.
            PostQuitMessage(static_cast<int>(msg.wParam));
            modal_result_ = modal_cancel;
            break;
        }
        if (got < 0) {
            modal_result_ = modal_cancel;
            break;
        }
        // IsDialogMessageW handles Tab, arrow and Enter navigation among the controls; every other
        // message is translated and dispatched as usual.
        if (!IsDialogMessageW(handle(), &msg)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    return modal_result_;
}

LRESULT form::handle_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    LRESULT result = 0;
    // reflect gets the first chance at each message, and when it handles one its result is
    // returned unchanged.
    if (reflect(message, wparam, lparam, result)) return result;
    switch (message) {
    case WM_ERASEBKGND:
        // Returning nonzero tells the system the background is already erased.
        fill_background(handle(), reinterpret_cast<HDC>(wparam));
        return 1;
    case WM_SIZE:
        // Children are realigned before on_resize runs, so the handler sees their new bounds.
        realign();
        raise(on_resize);
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        // These limits bind while the user drags the frame; a zero leaves the system's own
        // minimum.
        if (min_width_ > 0) info->ptMinTrackSize.x = min_width_;
        if (min_height_ > 0) info->ptMinTrackSize.y = min_height_;
        return 0;
    }
    case WM_WINDOWPOSCHANGING: {
        // The minimum size holds for every change of size, not only the user's.
        auto* pos = reinterpret_cast<WINDOWPOS*>(lparam);
        if (!(pos->flags & SWP_NOSIZE)) {
            if (min_width_ > 0 && pos->cx < min_width_) pos->cx = min_width_;
            if (min_height_ > 0 && pos->cy < min_height_) pos->cy = min_height_;
        }
        // break rather than return, so default handling still receives the adjusted WINDOWPOS.
        break;
    }
    case WM_ACTIVATE:
        if (LOWORD(wparam) == WA_INACTIVE) {
            // Remember the control that has the focus, to give it back later.
            HWND focus = GetFocus();
            if (focus && IsChild(handle(), focus)) remembered_focus_ = focus;
            break;
        }
        // A nonzero high word means the form is minimised, and the focus is then left to default
        // handling.
        if (!HIWORD(wparam)) {  // not minimised
            if (HWND target = active_control()) {
                SetFocus(target);
                // Returning 0 instead of default handling keeps the focus on the chosen control.
                return 0;
            }
        }
        break;
    case WM_CLOSE:
        // The close never reaches default handling, so the window is not destroyed; a modal form
        // ends its loop with modal_cancel and is hidden by show_modal's guard.
        if (in_modal_)
            modal_result_ = modal_cancel;
        else
            hide();
        return 0;
    case WM_SETCURSOR:
        // TRUE stops default handling, which would otherwise set the class cursor.
        if (apply_screen_cursor()) return TRUE;
        break;
    default:
        break;
    }
    return default_handling(message, wparam, lparam);
}

}  // namespace forms
