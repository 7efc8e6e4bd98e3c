#pragma once
#include <vector>

namespace forms {

// How a control follows its parent's client area when the parent is resized.
enum class align { none, client, bottom, right };

struct bounds {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const bounds&, const bounds&) = default;
};

struct layout_item {
    align alignment = align::none;
    bounds design;  // where the control was placed; aligned controls keep its width or height
};

// Places aligned controls in a client area of the given size, without Win32.
// Bottom-aligned controls are stacked up from the bottom edge (the one placed
// lowest comes first) at the full width; right-aligned controls are stacked
// leftwards from the right edge (the one placed furthest right comes first) over
// the height that remains; a client-aligned control takes what is left.
// Unaligned controls keep their design bounds. Results are in item order.
std::vector<bounds> arrange(int client_width, int client_height, const std::vector<layout_item>& items);

}  // namespace forms
