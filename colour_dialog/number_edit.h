#pragma once
#include <functional>

#include "forms/control.h"

namespace colour_dialog {

struct number_edit_args {
    forms::bounds bounds{};
    int minimum = 0;
    int maximum = 255;
};

// An edit box for a whole number with up and down arrows beside it. A value
// typed outside the range counts as the nearest end of it.
class number_edit final : public forms::control {
public:
    number_edit(forms::container& parent, const number_edit_args& args);
    ~number_edit() override;

    // Runs on every change of the text, typed or set by the arrows.
    std::function<void()> on_change;

    int value() const;
    void set_value(int value);  // does not run on_change

    void on_command(WORD code) override;

private:
    int minimum_, maximum_;
    HWND arrows_ = nullptr;
    bool setting_ = false;
};

}  // namespace colour_dialog
