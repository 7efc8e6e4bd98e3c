#pragma once
#include <functional>
#include <string>

#include "forms/control.h"

namespace forms {

struct check_box_args {
    bounds bounds{};
    align alignment = align::none;
    std::wstring caption{};
    bool checked = false;
};

// Stands in for a two-state check box. OnClick runs when the user toggles it.
class check_box final : public control {
public:
    check_box(container& parent, const check_box_args& args);

    std::function<void()> on_click;

    bool checked() const noexcept;
    void set_checked(bool checked) noexcept;  // does not run on_click
    void set_caption(const std::wstring& caption);

    void on_command(WORD code) override;
};

}  // namespace forms
