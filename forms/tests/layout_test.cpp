/*
 * Table test of forms::arrange, which takes a container size and a list of aligned items and
 * returns one bounds per item. Each result is compared as "{left,top,width,height}" text, so a
 * failure prints all four numbers of both sides.
 */
#include <gtest/gtest.h>

#include "forms/layout.h"

using forms::align;
using forms::bounds;

namespace {

// Formats bounds as left, top, width and height in braces.
std::string show(const bounds& b)
{
    char text[64];
    snprintf(text, sizeof text, "{%d,%d,%d,%d}", b.left, b.top, b.width, b.height);
    return text;
}

struct layout_case {
    const char* name;
    int width, height;
    std::vector<forms::layout_item> items;
    std::vector<bounds> want;
};

}  // namespace

// Bottom items are taken from the bottom edge first, right items then get the height that is left,
// client fills the rest, and none keeps its bounds. At 100 by 100, the bottom item takes y 90 to
// 100, the right item gets {80, 0, 20, 90}, and client gets {0, 0, 80, 90}. At width 212 the item
// placed further right goes to 189 and the other to 166. Too small a container clamps the bottom
// item to 10 and leaves client a height of 0.
TEST(layout, places_aligned_controls_like_the_designer_layouts)
{
    const std::vector<layout_case> cases{
        {"category form: grid fills, panel at the bottom", 245, 336,
         {{align::client, {0, 0, 245, 312}}, {align::bottom, {0, 312, 245, 24}}},
         {{0, 0, 245, 312}, {0, 312, 245, 24}}},
        {"category form made taller", 300, 500,
         {{align::client, {0, 0, 245, 312}}, {align::bottom, {0, 312, 245, 24}}},
         {{0, 0, 300, 476}, {0, 476, 300, 24}}},
        {"bottom panel: two buttons on the right, the one placed further right at the edge", 245, 24,
         {{align::none, {7, 6, 186, 14}}, {align::right, {199, 0, 23, 24}}, {align::right, {222, 0, 23, 24}}},
         {{7, 6, 186, 14}, {199, 0, 23, 24}, {222, 0, 23, 24}}},
        {"bottom panel at the minimum width", 212, 24,
         {{align::right, {199, 0, 23, 24}}, {align::right, {222, 0, 23, 24}}},
         {{166, 0, 23, 24}, {189, 0, 23, 24}}},
        {"right-aligned controls take the height left by bottom ones", 100, 100,
         {{align::right, {80, 0, 20, 5}}, {align::bottom, {0, 90, 100, 10}}, {align::client, {}}},
         {{80, 0, 20, 90}, {0, 90, 100, 10}, {0, 0, 80, 90}}},
        {"two bottom controls stack from the lowest", 50, 100,
         {{align::bottom, {0, 60, 50, 10}}, {align::bottom, {0, 80, 50, 20}}},
         {{0, 70, 50, 10}, {0, 80, 50, 20}}},
        {"a client area too small: sizes never go negative", 10, 10,
         {{align::bottom, {0, 0, 10, 24}}, {align::client, {}}},
         {{0, 0, 10, 10}, {0, 0, 10, 0}}},
    };
    for (const layout_case& c : cases) {
        // The expected list has one entry per input item in the same order, so the sizes are
        // checked first.
        std::vector<bounds> got = forms::arrange(c.width, c.height, c.items);
        ASSERT_EQ(c.want.size(), got.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(show(c.want[i]), show(got[i])) << c.name << ", item " << i;
    }
}
