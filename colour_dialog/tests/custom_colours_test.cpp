/*
 * Unit tests for the custom-colour text lines, with no window involved: the written format, which
 * lines reading accepts, and the sixteen-colour limit.
 */
#include <gtest/gtest.h>

#include "colour_dialog/custom_colours.h"

using colour_dialog::read_custom_colours;
using colour_dialog::write_custom_colours;

TEST(custom_colours, lines_are_eight_hex_digits_aarrggbb)
{
    EXPECT_EQ((std::vector<std::wstring>{L"80102030", L"00FFFFFF", L"FF000000"}),
              write_custom_colours({0x80102030, 0x00FFFFFF, 0xFF000000}));
    EXPECT_TRUE(write_custom_colours({}).empty());
}

TEST(custom_colours, reading_skips_what_is_not_a_colour)
{
    struct row {
        std::wstring line;
        bool taken;
        std::uint32_t colour;
    };
    // Accepted lines have exactly eight hex digits after trimming. The rejected ones are empty,
    // too short, too long, non-hex "GG", "0x" (eight characters, but x is not hex) and an inner
    // space.
    const std::vector<row> rows{
        {L"80102030", true, 0x80102030}, {L"  ff00aaBB ", true, 0xFF00AABB}, {L"00000000", true, 0},
        {L"", false, 0},                 {L"123", false, 0},                {L"1234567890", false, 0},
        {L"GG000000", false, 0},         {L"0x102030", false, 0},           {L"FF 00000", false, 0},
    };
    for (const row& r : rows) {
        std::vector<std::uint32_t> got = read_custom_colours({r.line});
        // Each line is read on its own, so the count is 0 or 1.
        EXPECT_EQ(r.taken ? 1u : 0u, got.size()) << "line \"" << std::string(r.line.begin(), r.line.end()) << "\"";
        if (r.taken && !got.empty()) {
            EXPECT_EQ(r.colour, got[0]);
        }
    }
}

TEST(custom_colours, keeps_at_most_sixteen)
{
    std::vector<std::wstring> lines;
    // Twenty lines, 0xFF000000 to 0xFF000013; reading keeps the first sixteen, ending at
    // 0xFF00000F.
    for (int i = 0; i < 20; ++i) lines.push_back(write_custom_colours({0xFF000000u + static_cast<unsigned>(i)})[0]);
    std::vector<std::uint32_t> got = read_custom_colours(lines);
    ASSERT_EQ(16u, got.size());
    EXPECT_EQ(0xFF000000u, got.front());
    EXPECT_EQ(0xFF00000Fu, got.back());
}
