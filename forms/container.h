#pragma once
#include <windows.h>

#include <vector>

namespace forms {

class control;
class form;

// A window that holds controls: the form and the panel. It lays out its aligned
// children, gives them its font and background, and reflects their
// notifications back to them.
class container {
public:
    container(const container&) = delete;
    container& operator=(const container&) = delete;

    virtual HWND container_handle() const noexcept = 0;
    virtual HFONT font() const noexcept = 0;
    virtual form* owning_form() noexcept = 0;
    // The background colour as painted: plain RGB, system colours resolved.
    COLORREF color() const noexcept { return color_; }

    // Controls register themselves here when they are made and leave when destroyed.
    void add_child(control* child);
    void remove_child(control* child) noexcept;
    int next_control_id() noexcept { return next_id_++; }

    // Places the aligned children in the current client area.
    void realign() noexcept;

protected:
    explicit container(COLORREF color);
    ~container();

    // Takes a colour value as color_to_rgb reads it.
    void set_background(COLORREF color);
    HBRUSH background_brush() const noexcept { return brush_; }
    // Fills the whole client area of the container's window with its colour.
    void fill_background(HWND window, HDC dc) const noexcept;
    // WM_COMMAND, WM_NOTIFY, WM_DRAWITEM and the WM_CTLCOLOR messages from children;
    // true when the message was one of them.
    bool reflect(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) noexcept;

private:
    control* child_of(HWND h) const noexcept;
    std::vector<control*> children_;
    COLORREF color_;
    HBRUSH brush_ = nullptr;
    int next_id_ = 100;
};

}  // namespace forms
