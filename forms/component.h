#pragma once

namespace forms {

// Base of everything a form can own: controls, menus, dialogs, image lists.
// Not copyable; destroyed through its base when its owner goes.
class component {
public:
    component() = default;
    component(const component&) = delete;
    component& operator=(const component&) = delete;
    virtual ~component() = default;
};

}  // namespace forms
