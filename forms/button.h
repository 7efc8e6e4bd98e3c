#pragma once
#include <windows.h>

#include <functional>
#include <string>

#include "forms/control.h"

namespace forms {

class image_list;

struct button_args {
    bounds bounds{};
    align alignment = align::none;
    std::wstring caption{};
    const image_list* images = nullptr;  // with images the button shows images[image_index]
    int image_index = -1;
    std::wstring hint{};                   // shown as a tool tip when not empty
    int modal_result = 0;                // set on the form when clicked, if not 0
    bool enabled = true;
};

// Stands in for a push button with an optional image-list image, a hint and a
// modal result. Left out: default and cancel buttons (Enter and Escape do not
// press it), image margins, styles.
class button final : public control {
public:
    button(container& parent, const button_args& args);
    ~button() override;

    std::function<void()> on_click;

    void set_caption(const std::wstring& caption);
    const std::wstring& hint() const noexcept { return hint_; }
    void set_hint(const std::wstring& hint);
    int modal_result() const noexcept { return modal_result_; }
    // Clicks it as the user would (the form's modal result, then on_click).
    void click() noexcept;

    void on_command(WORD code) override;
    void on_draw_item(DRAWITEMSTRUCT& item) override;

private:
    const image_list* images_;
    int image_index_;
    std::wstring hint_;
    int modal_result_;
    HWND tooltip_ = nullptr;
};

}  // namespace forms
