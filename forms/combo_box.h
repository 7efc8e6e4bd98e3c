#pragma once
#include <functional>
#include <string>

#include "forms/control.h"

namespace forms {

struct combo_box_args {
    bounds bounds{};
    align alignment = align::none;
    bool sorted = false;
};

// Stands in for a drop-down combo box whose list stays empty, so that it serves
// as an edit box. OnChange runs on the user's edits only (typing, pasting,
// deleting), never when the program sets the text.
class combo_box final : public control {
public:
    combo_box(container& parent, const combo_box_args& args);

    std::function<void()> on_change;

    std::wstring text() const { return control::text(); }
    void set_text(const std::wstring& text);  // does not run on_change
    HWND edit_handle() const noexcept;        // the edit field inside the box

    // The selection in the edit field, in characters from the start: where it
    // begins and where it ends (the same place when it is only the caret).
    struct selection_range {
        int start = 0;
        int end = 0;
    };
    selection_range selection() const noexcept;
    void set_selection(selection_range range) noexcept;

    void on_command(WORD code) override;

private:
    bool setting_text_ = false;
};

}  // namespace forms
