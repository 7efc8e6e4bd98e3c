/*
 * Implements number_edit as a system EDIT control that accepts only digits, up to five characters,
 * paired with an up-down control as its buddy that steps within [minimum, maximum]. value parses
 * the text and clamps it, set_value writes clamped text, and on_command turns EN_CHANGE into
 * on_change except while set_value is writing.
 */
#include "colour_dialog/number_edit.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

#include "forms/container.h"
#include "forms/module_handle.h"
#include "forms/safe_call.h"

namespace colour_dialog {

number_edit::number_edit(forms::container& parent, const number_edit_args& args)
    : control(parent, args.bounds, forms::align::none), minimum_(args.minimum), maximum_(args.maximum)
{
    const forms::bounds& b = args.bounds;
    create_system(L"EDIT", WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, L"0",
                  b.left, b.top, b.width, b.height, parent.container_handle(),
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id())));
    // Caps typed input at five characters.
    SendMessageW(handle(), EM_SETLIMITTEXT, 5, 0);
    attach();
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&icc);
    // The up-down is a sibling on the parent. UDS_ALIGNRIGHT places it against the edit, and
    // UDS_SETBUDDYINT makes it write its position as text, which raises EN_CHANGE and so
    // on_change.
    arrows_ = CreateWindowExW(0, UPDOWN_CLASSW, nullptr,
                              WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS | UDS_NOTHOUSANDS,
                              0, 0, 0, 0, parent.container_handle(), nullptr, forms::this_module(), nullptr);
    // If creating the arrows fails, the edit still works on its own.
    if (arrows_) {
        SendMessageW(arrows_, UDM_SETBUDDY, reinterpret_cast<WPARAM>(handle()), 0);
        SendMessageW(arrows_, UDM_SETRANGE32, static_cast<WPARAM>(minimum_), static_cast<LPARAM>(maximum_));
    }
}

number_edit::~number_edit()
{
    // The arrows belong to the parent rather than to this edit, so they are destroyed here;
    // IsWindow skips them if the parent has already destroyed them.
    if (arrows_ && IsWindow(arrows_)) DestroyWindow(arrows_);
}

int number_edit::value() const
{
    std::wstring t = text();
    long long v = 0;
    // Reads only the leading digits, and empty text gives 0. The cap at 1,000,000 bounds v; then,
    // for example, "999" clamps to 255.
    for (wchar_t c : t) {
        if (c < L'0' || c > L'9') break;
        v = std::min<long long>(v * 10 + (c - L'0'), 1'000'000);
    }
    return static_cast<int>(std::clamp<long long>(v, minimum_, maximum_));
}

void number_edit::set_value(int value)
{
    // SetWindowTextW sends EN_CHANGE during the call, and setting_ keeps that notification from
    // raising on_change.
    setting_ = true;
    SetWindowTextW(handle(), std::to_wstring(std::clamp(value, minimum_, maximum_)).c_str());
    setting_ = false;
}

void number_edit::on_command(WORD code)
{
    if (code == EN_CHANGE && !setting_) forms::raise(on_change);
}

}  // namespace colour_dialog
