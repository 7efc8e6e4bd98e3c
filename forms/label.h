#pragma once
#include <string>

#include "forms/control.h"

namespace forms {

struct label_args {
    bounds bounds{};
    align alignment = align::none;
    std::wstring caption{};
};

// Stands in for a static text on its parent's background.
class label final : public control {
public:
    label(container& parent, const label_args& args);
    void set_caption(const std::wstring& caption);
};

}  // namespace forms
