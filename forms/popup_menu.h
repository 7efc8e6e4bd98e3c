#pragma once
#include <windows.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "forms/component.h"

namespace forms {

// One entry of a pop-up menu; the caption "-" makes a separator line.
class menu_item final : public component {
public:
    explicit menu_item(std::wstring caption = {}) : caption(std::move(caption)) {}

    std::wstring caption;
    bool enabled = true;
    std::function<void()> on_click;

    bool is_separator() const noexcept { return caption == L"-"; }
};

// Stands in for a pop-up menu of plain items. OnPopup runs before the menu is
// built, so it can set captions and enabled states; the chosen item's OnClick
// runs after the menu has closed. The items are the caller's and must outlive
// the menu. Left out: sub-menus, check marks, images, shortcuts.
class popup_menu final : public component {
public:
    popup_menu() = default;
    popup_menu(std::initializer_list<menu_item*> items) : items(items) {}

    std::vector<menu_item*> items;
    std::function<void()> on_popup;

    // Shows the menu at a screen point and runs it modally; owner receives the
    // menu's messages.
    void popup(int screen_x, int screen_y, HWND owner);
};

}  // namespace forms
