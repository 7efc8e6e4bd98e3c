/*
 * Wraps a system auto check box whose state is kept by the window itself and read or written with
 * BM_GETCHECK and BM_SETCHECK. User clicks arrive through the parent's reflection and raise
 * on_click.
 */
#include "forms/check_box.h"

#include "forms/container.h"
#include "forms/safe_call.h"

namespace forms {

check_box::check_box(container& parent, const check_box_args& args) : control(parent, args.bounds, args.alignment)
{
    const bounds& b = args.bounds;
    create_system(L"BUTTON", 0, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, args.caption, b.left, b.top,
                  b.width, b.height, parent.container_handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id())));
    // Set before attach, while the parent cannot yet route this control's notifications to it.
    set_checked(args.checked);
    attach();
}

bool check_box::checked() const noexcept { return SendMessageW(handle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void check_box::set_checked(bool checked) noexcept
{
    SendMessageW(handle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void check_box::set_caption(const std::wstring& caption) { SetWindowTextW(handle(), caption.c_str()); }

void check_box::on_command(WORD code)
{
    if (code == BN_CLICKED) raise(on_click);
}

}  // namespace forms
