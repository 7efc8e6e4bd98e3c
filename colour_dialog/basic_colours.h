#pragma once
#include <array>
#include <cstdint>

namespace colour_dialog {

// The 48 opaque basic colours, 0xAARRGGBB, in rows of eight.
extern const std::array<std::uint32_t, 48> basic_colours;

}  // namespace colour_dialog
