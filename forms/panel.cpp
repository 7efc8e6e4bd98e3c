/*
 * Creates a panel as a window of its own class, a child of the parent's container. It fills its
 * background with its colour, realigns its children whenever it is resized, and repaints itself
 * and all descendants when the colour changes.
 */
#include "forms/panel.h"

namespace forms {

panel::panel(container& parent, const panel_args& args)
    : control(parent, args.bounds, args.alignment),
      container(args.color == CLR_INVALID ? parent.color() : args.color)
{
    const bounds& b = args.bounds;
    create_own({L"yolm_panel", 0, nullptr}, WS_EX_CONTROLPARENT, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, L"", b.left,
               b.top, b.width, b.height, parent.container_handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id())));
    attach();
}

void panel::set_color(COLORREF color)
{
    set_background(color);
    RedrawWindow(handle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

LRESULT panel::handle_message(UINT message, WPARAM wparam, LPARAM lparam)
{
    LRESULT result = 0;
    // Messages reflected from child controls are answered before the panel's own cases.
    if (reflect(message, wparam, lparam, result)) return result;
    switch (message) {
    case WM_ERASEBKGND:
        fill_background(handle(), reinterpret_cast<HDC>(wparam));
        return 1;
    case WM_PRINTCLIENT:
        fill_background(handle(), reinterpret_cast<HDC>(wparam));
        return 0;
    case WM_SIZE:
        realign();
        return 0;
    default:
        return default_handling(message, wparam, lparam);
    }
}

}  // namespace forms
