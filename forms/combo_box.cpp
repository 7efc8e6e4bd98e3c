/*
 * Wraps a drop-down COMBOBOX that serves as an edit field. Its selection is read and set through
 * the inner edit window that GetComboBoxInfo reports. set_text raises a flag around
 * SetWindowTextW, so any CBN_EDITCHANGE that reaches on_command during the call does not raise
 * on_change.
 */
#include "forms/combo_box.h"

#include "forms/container.h"
#include "forms/safe_call.h"

namespace forms {

combo_box::combo_box(container& parent, const combo_box_args& args) : control(parent, args.bounds, args.alignment)
{
    const bounds& b = args.bounds;
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL;
    if (args.sorted) style |= CBS_SORT;
    // The height of a drop-down combo box includes its list.
    create_system(L"COMBOBOX", 0, style, L"", b.left, b.top, b.width, b.height + 120, parent.container_handle(),
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id())));
    attach();
}

void combo_box::set_text(const std::wstring& text)
{
    setting_text_ = true;
    SetWindowTextW(handle(), text.c_str());
    setting_text_ = false;
}

HWND combo_box::edit_handle() const noexcept
{
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    // Null when the info cannot be read; selection then reports 0..0 and set_selection does
    // nothing.
    return GetComboBoxInfo(handle(), &info) ? info.hwndItem : nullptr;
}

combo_box::selection_range combo_box::selection() const noexcept
{
    DWORD start = 0, end = 0;
    if (HWND edit = edit_handle())
        SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    // EM_GETSEL fills both DWORDs with character offsets, which are narrowed to int for the range.
    return {static_cast<int>(start), static_cast<int>(end)};
}

void combo_box::set_selection(selection_range range) noexcept
{
    if (HWND edit = edit_handle()) SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(range.start), range.end);
}

void combo_box::on_command(WORD code)
{
    if (code == CBN_EDITCHANGE && !setting_text_) raise(on_change);
}

}  // namespace forms
