#pragma once
// The viewer's colours are 0xAABBGGRR; the colour dialog and GDI+ take
// 0xAARRGGBB. The same exchange of red and blue turns either into the other.

#include <cstdint>

inline std::uint32_t swap_red_blue(std::uint32_t c) {
  return (c & 0xFF00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}
