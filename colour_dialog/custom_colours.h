#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace colour_dialog {

// The dialog keeps at most this many custom colours.
inline constexpr size_t max_custom_colours = 16;

// The custom-colour list as lines of text: one colour per line, eight
// hexadecimal digits AARRGGBB. Reading skips lines that are not such a colour
// (blanks around it are allowed) and keeps the first max_custom_colours.
std::vector<std::uint32_t> read_custom_colours(const std::vector<std::wstring>& lines);
std::vector<std::wstring> write_custom_colours(const std::vector<std::uint32_t>& colours);

}  // namespace colour_dialog
