#pragma once
#include <windows.h>

#include <string>

#include "forms/component.h"

namespace forms {

// Owns exactly one HWND and destroys it with itself. Windows of our own classes
// reach their object through the window's user data (set from the creation
// parameters); windows of system classes are reached by their parent, which
// reflects WM_COMMAND, WM_NOTIFY and WM_DRAWITEM back to the control.
// The whole text of a window (its caption, or a control's text).
std::wstring window_text(HWND h);

class window : public component {
public:
    ~window() override;

    HWND handle() const noexcept { return hwnd_; }

    // Notifications that the parent reflects to the control that raised them.
    virtual void on_command(WORD /*code*/) {}
    virtual bool on_notify(NMHDR& /*header*/, LRESULT& /*result*/) { return false; }
    virtual void on_draw_item(DRAWITEMSTRUCT& /*item*/) {}

protected:
    window() = default;

    struct class_style {
        const wchar_t* name;
        UINT style = 0;
        HBRUSH background = nullptr;
    };
    // Registers the class (once per module, replacing a stale registration left by
    // an earlier load of the module) and creates a window of it for this object.
    // Call from the most derived constructor, so messages reach its handler.
    void create_own(const class_style& cls, DWORD ex_style, DWORD style, const std::wstring& text, int x, int y,
                    int width, int height, HWND parent, HMENU menu_or_id);
    // Creates a window of a system class (BUTTON, COMBOBOX, ...).
    void create_system(const wchar_t* class_name, DWORD ex_style, DWORD style, const std::wstring& text, int x, int y,
                       int width, int height, HWND parent, HMENU menu_or_id);

    // Message handler of our own classes. Exceptions are caught by the caller.
    virtual LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT default_handling(UINT message, WPARAM wparam, LPARAM lparam);
    // Destroys the window now, without sending its last messages to this object.
    void destroy_window() noexcept;

private:
    static LRESULT CALLBACK window_procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);
    HWND hwnd_ = nullptr;
    bool own_class_ = false;
};

}  // namespace forms
