#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "forms/component.h"
#include "forms/container.h"
#include "forms/window.h"

namespace forms {

enum class border_style {
    sizeable_tool_window,  // small caption bar, sizeable frame
    dialog,                // fixed dialog frame
};

enum class form_position {
    designed,       // where left and top say
    screen_center,  // centred on the screen each time it is shown modally or first shown
};

// Modal results a form's modal loop ends with.
inline constexpr int modal_none = 0;
inline constexpr int modal_ok = 1;
inline constexpr int modal_cancel = 2;

// What the native window is created with. A form with a parent window gets
// WS_CHILD by default; a create_params hook may change any of it.
struct create_params {
    DWORD style = 0;
    DWORD ex_style = 0;
    int x = 0, y = 0, width = 0, height = 0;
    HWND parent = nullptr;
};

struct form_args {
    HWND parent_window = nullptr;  // the window the form lives in (a child of it unless the hook says otherwise)
    HWND owner = nullptr;          // owner of a top-level form without parent window
    border_style border = border_style::sizeable_tool_window;
    std::wstring caption{};
    int client_width = 200, client_height = 100;
    int min_width = 0, min_height = 0;  // outer size limits; 0 for none
    int left = 0, top = 0;              // outer position (screen coordinates for a top-level form)
    form_position position = form_position::designed;
    COLORREF color = CLR_INVALID;       // as set_color takes it; CLR_INVALID: the system's button face colour
    std::wstring font_name = L"Tahoma";
    int font_height = -11;
    std::function<void(create_params&)> on_create_params{};
};

// Stands in for a designer-built form: an owned top-level window with aligned
// children, OnShow and OnResize, and a modal loop that ends on a modal result.
// Closing it from the title bar hides it, or cancels it while it is modal.
// Like a form of the VCL it keeps an active control: when it appears, the
// focus goes to its first control in tab order that is visible, enabled and a
// tab stop, so keys reach that control at once; when it is activated again,
// to the control that had the focus when it was deactivated (while that one
// can still take it).
// Left out: menus, scaling, docking, MDI, and every event nobody here handles.
class form : public window, public container {
public:
    explicit form(const form_args& args);
    ~form() override;

    std::function<void()> on_show;
    std::function<void()> on_resize;

    // container
    HWND container_handle() const noexcept override { return handle(); }
    HFONT font() const noexcept override { return font_; }
    form* owning_form() noexcept override { return this; }

    std::wstring caption() const;
    void set_caption(const std::wstring& caption);
    // A colour value as the VCL takes it (see color_value.h): plain 0x00BBGGRR,
    // or 0xFF0000nn for system colour nn.
    void set_color(COLORREF color);

    int left() const noexcept;
    int top() const noexcept;
    int width() const noexcept;
    int height() const noexcept;
    void set_position(int left, int top);
    void set_size(int width, int height);
    int client_width() const noexcept;
    int client_height() const noexcept;

    bool visible() const noexcept;
    // Runs OnShow and shows the window when it is hidden, with the focus on its
    // first control; brings it forward otherwise, the focus back where it was.
    void show();
    void hide();

    // Shows the form modally: every other window of the thread is disabled and a
    // message loop runs until a modal result is set (by a button, set_modal_result
    // or the title bar's close button, which gives modal_cancel). Returns the result.
    int show_modal();
    bool in_modal_loop() const noexcept { return in_modal_; }
    int modal_result() const noexcept { return modal_result_; }
    void set_modal_result(int result) noexcept { modal_result_ = result; }

    // Takes ownership of a component; owned components are destroyed, newest
    // first, before the form's window.
    template <class T>
    T* own(std::unique_ptr<T> c)
    {
        T* raw = c.get();
        owned_.push_back(std::move(c));
        return raw;
    }

protected:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;

private:
    void centre_on_screen() noexcept;
    // The control to focus on activation: the one remembered at the last
    // deactivation while it can still take the focus, else the first in tab order.
    HWND active_control() const noexcept;
    void focus_active_control() noexcept;
    HWND remembered_focus_ = nullptr;
    HFONT font_ = nullptr;
    int min_width_, min_height_;
    form_position position_;
    bool in_modal_ = false;
    int modal_result_ = modal_none;
    std::vector<std::unique_ptr<component>> owned_;
};

}  // namespace forms
