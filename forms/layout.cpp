/*
 * Places items in passes that shrink a remaining rectangle. Bottom items take slices off its
 * bottom, then right items take slices off its right, and client items get whatever is left.
 */
#include "forms/layout.h"

#include <algorithm>
#include <numeric>

namespace forms {

std::vector<bounds> arrange(int client_width, int client_height, const std::vector<layout_item>& items)
{
    std::vector<bounds> placed(items.size());
    // Negative client sizes clamp to zero, so the remaining rectangle never has a negative width
    // or height.
    int left = 0, top = 0, right = std::max(client_width, 0), bottom = std::max(client_height, 0);

    std::vector<size_t> order(items.size());
    std::iota(order.begin(), order.end(), size_t{0});

    auto by = [&](align a, auto key) {
        std::vector<size_t> picked;
        for (size_t i : order)
            if (items[i].alignment == a) picked.push_back(i);
        // Sorts by key, largest first, and the stable sort keeps item order for equal keys.
        // Example: bottom items with design tops 300 and 200 are placed 300 first, at the very
        // bottom.
        std::stable_sort(picked.begin(), picked.end(), [&](size_t x, size_t y) { return key(items[x]) > key(items[y]); });
        return picked;
    };

    for (size_t i : by(align::bottom, [](const layout_item& it) { return it.design.top; })) {
        int h = std::min(std::max(items[i].design.height, 0), bottom - top);
        bottom -= h;
        placed[i] = {left, bottom, right - left, h};
    }
    for (size_t i : by(align::right, [](const layout_item& it) { return it.design.left; })) {
        int w = std::min(std::max(items[i].design.width, 0), right - left);
        right -= w;
        placed[i] = {right, top, w, bottom - top};
    }
    // Every client-aligned item gets the same remaining rectangle, so several of them overlap.
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].alignment == align::client)
            placed[i] = {left, top, right - left, bottom - top};
        else if (items[i].alignment == align::none)
            placed[i] = items[i].design;
    }
    return placed;
}

}  // namespace forms
