/*
 * Holds the background colour and brush shared by forms and panels, keeps the list of registered
 * child controls, and routes child notifications back to them. realign collects the aligned
 * children that have a window, in registration order, asks arrange for their places in the client
 * area and moves each window. reflect finds the child named in WM_COMMAND, WM_NOTIFY or
 * WM_DRAWITEM and calls its handler, and paints static and button children on the container's
 * brush.
 */
#include "forms/container.h"

#include <algorithm>

#include "forms/color_value.h"
#include "forms/control.h"

namespace forms {

// color_ is declared before brush_, so it is already resolved when the brush is made from it.
container::container(COLORREF color) : color_(color_to_rgb(color)), brush_(CreateSolidBrush(color_)) {}

void container::fill_background(HWND window, HDC dc) const noexcept
{
    RECT r{};
    GetClientRect(window, &r);
    FillRect(dc, &r, brush_);
}

container::~container()
{
    if (brush_) DeleteObject(brush_);
}

void container::set_background(COLORREF color)
{
    COLORREF rgb = color_to_rgb(color);
    // The new brush is made first; if that fails, the old brush and colour both stay.
    HBRUSH fresh = CreateSolidBrush(rgb);
    if (!fresh) return;
    if (brush_) DeleteObject(brush_);
    brush_ = fresh;
    color_ = rgb;
}

void container::add_child(control* child)
{
    children_.push_back(child);
}

void container::remove_child(control* child) noexcept
{
    // Erases every entry equal to child; a pointer that is not in the list changes nothing.
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void container::realign() noexcept
{
    HWND h = container_handle();
    if (!h) return;
    RECT client{};
    GetClientRect(h, &client);
    std::vector<layout_item> items;
    std::vector<control*> aligned;
    for (control* c : children_) {
        if (c->alignment() == align::none || !c->handle()) continue;
        items.push_back({c->alignment(), c->design_bounds()});
        aligned.push_back(c);
    }
    if (items.empty()) return;
    // placed is read by the same index as aligned, because items and aligned were filled together
    // in one loop.
    std::vector<bounds> placed = arrange(client.right, client.bottom, items);
    for (size_t i = 0; i < aligned.size(); ++i) {
        const bounds& b = placed[i];
        SetWindowPos(aligned[i]->handle(), nullptr, b.left, b.top, b.width, b.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

control* container::child_of(HWND h) const noexcept
{
    if (!h) return nullptr;
    for (control* c : children_)
        if (c->handle() == h) return c;
    return nullptr;
}

bool container::reflect(UINT message, WPARAM wparam, LPARAM lparam, LRESULT& result) noexcept
{
    try {
        switch (message) {
        case WM_COMMAND:
            // A WM_COMMAND from a window that is not a registered child is still answered with 0
            // and counted as handled.
            if (control* c = child_of(reinterpret_cast<HWND>(lparam))) c->on_command(HIWORD(wparam));
            result = 0;
            return true;
        case WM_NOTIFY: {
            auto* header = reinterpret_cast<NMHDR*>(lparam);
            result = 0;
            if (control* c = child_of(header->hwndFrom)) c->on_notify(*header, result);
            return true;
        }
        case WM_DRAWITEM: {
            auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lparam);
            if (control* c = child_of(item->hwndItem)) {
                c->on_draw_item(*item);
                result = TRUE;
                return true;
            }
            // Owner-drawn items of unknown windows are left to default handling.
            return false;
        }
        case WM_CTLCOLORSTATIC:
        case WM_CTLCOLORBTN: {
            HDC dc = reinterpret_cast<HDC>(wparam);
            SetBkColor(dc, color_);
            // Child text takes the system window-text colour over the container's background
            // colour.
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            result = reinterpret_cast<LRESULT>(brush_);
            return true;
        }
        default:
            return false;
        }
    } catch (...) {
        result = 0;
        return true;
    }
}

}  // namespace forms
