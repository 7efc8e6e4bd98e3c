#pragma once
#include <windows.h>

#include <string>

#include "forms/layout.h"
#include "forms/window.h"

namespace forms {

class container;

// A child window inside a form or a panel, placed by bounds and alignment.
class control : public window {
public:
    ~control() override;

    container& parent() const noexcept { return parent_; }
    align alignment() const noexcept { return alignment_; }
    // Where the control was placed; aligned controls keep its width or height.
    bounds design_bounds() const noexcept { return design_; }
    // Where the control is now, in its parent's client coordinates.
    bounds current_bounds() const noexcept;
    void set_bounds(const bounds& b);

    bool visible() const noexcept;
    void set_visible(bool visible);
    bool enabled() const noexcept;
    void set_enabled(bool enabled);
    std::wstring text() const;
    void set_focus() noexcept;

protected:
    control(container& parent, const bounds& b, align a);
    // Called by each concrete control at the end of its constructor: gives the
    // window its parent's font, registers it with the parent and lays it out.
    void attach();
    int id() const noexcept { return id_; }

private:
    container& parent_;
    bounds design_;
    align alignment_;
    int id_;
    bool attached_ = false;
};

}  // namespace forms
