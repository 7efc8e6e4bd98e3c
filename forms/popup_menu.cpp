/*
 * Builds a new Win32 menu from the items each time it pops up and runs it modally. The choice
 * comes back as a return value rather than a message, and the menu is destroyed before the chosen
 * handler runs.
 */
#include "forms/popup_menu.h"

#include "forms/safe_call.h"

namespace forms {

void popup_menu::popup(int screen_x, int screen_y, HWND owner)
{
    raise(on_popup);
    HMENU menu = CreatePopupMenu();
    if (!menu) return;
    for (size_t i = 0; i < items.size(); ++i) {
        const menu_item* item = items[i];
        if (item->is_separator())
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            AppendMenuW(menu, MF_STRING | (item->enabled ? MF_ENABLED : MF_GRAYED), i + 1, item->caption.c_str());
    }
    UINT chosen = static_cast<UINT>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, screen_x,
                                                   screen_y, 0, owner, nullptr));
    DestroyMenu(menu);
    if (chosen >= 1 && chosen <= items.size()) {
        menu_item* item = items[chosen - 1];
        if (item->enabled) raise(item->on_click);
    }
}

}  // namespace forms
