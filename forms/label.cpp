/*
 * Creates a label as a system STATIC child of the parent's container window, with the control's id
 * as its child identifier; set_caption changes that window's text in place.
 */
#include "forms/label.h"

#include "forms/container.h"

namespace forms {

label::label(container& parent, const label_args& args) : control(parent, args.bounds, args.alignment)
{
    const bounds& b = args.bounds;
    create_system(L"STATIC", 0, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, args.caption, b.left, b.top, b.width,
                  b.height, parent.container_handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id())));
    attach();
}

void label::set_caption(const std::wstring& caption) { SetWindowTextW(handle(), caption.c_str()); }

}  // namespace forms
