#pragma once
#include "forms/container.h"
#include "forms/control.h"

namespace forms {

struct panel_args {
    bounds bounds{};
    align alignment = align::none;
    COLORREF color = CLR_INVALID;  // as set_color takes it; CLR_INVALID: the parent's colour
};

// Stands in for a bevel-less panel: a plain area of one colour that holds and
// aligns controls. Left out: bevels, captions, docking.
class panel final : public control, public container {
public:
    panel(container& parent, const panel_args& args);

    HWND container_handle() const noexcept override { return handle(); }
    HFONT font() const noexcept override { return control::parent().font(); }
    form* owning_form() noexcept override { return control::parent().owning_form(); }

    // A colour value as the VCL takes it (see color_value.h): plain 0x00BBGGRR,
    // or 0xFF0000nn for system colour nn.
    void set_color(COLORREF color);

protected:
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam) override;
};

}  // namespace forms
