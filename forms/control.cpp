/*
 * Base for child controls. It keeps the design bounds and alignment, takes an id from the parent,
 * and registers with the parent in attach once a window exists. Unaligned controls are moved
 * directly, and aligned ones are placed by the parent's realign from their stored design bounds.
 */
#include "forms/control.h"

#include "forms/container.h"

namespace forms {

control::control(container& parent, const bounds& b, align a)
    : parent_(parent), design_(b), alignment_(a), id_(parent.next_control_id())
{
}

control::~control()
{
    // Only a control that got through attach is in the parent's list, so only such a control is
    // removed.
    if (attached_) parent_.remove_child(this);
}

void control::attach()
{
    if (!handle()) return;
    // The parent's font is given without redrawing (FALSE), since the window is about to be laid
    // out anyway.
    SendMessageW(handle(), WM_SETFONT, reinterpret_cast<WPARAM>(parent_.font()), FALSE);
    parent_.add_child(this);
    attached_ = true;
    if (alignment_ != align::none) parent_.realign();
}

bounds control::current_bounds() const noexcept
{
    RECT r{};
    GetWindowRect(handle(), &r);
    // The screen rectangle is mapped into the parent's client coordinates, converting both corners
    // as two points.
    MapWindowPoints(nullptr, GetParent(handle()), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void control::set_bounds(const bounds& b)
{
    // Stored first, because realign reads design_bounds for aligned controls.
    design_ = b;
    if (alignment_ == align::none)
        SetWindowPos(handle(), nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
    else
        parent_.realign();
}

bool control::visible() const noexcept { return IsWindowVisible(handle()) != FALSE; }
// SW_SHOWNA shows the window without activating it.
void control::set_visible(bool visible) { ShowWindow(handle(), visible ? SW_SHOWNA : SW_HIDE); }
bool control::enabled() const noexcept { return IsWindowEnabled(handle()) != FALSE; }
void control::set_enabled(bool enabled) { EnableWindow(handle(), enabled ? TRUE : FALSE); }
void control::set_focus() noexcept { SetFocus(handle()); }

std::wstring control::text() const { return window_text(handle()); }

}  // namespace forms
