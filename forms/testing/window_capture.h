#pragma once
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace forms::testing {

// A picture of a window: width x height pixels, 0x00RRGGBB, rows from the top.
struct picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x] & 0xFFFFFF; }
};

// Captures a window, frame included, as it is painted now (pump messages first).
picture capture_window(HWND h);
// Captures a window and writes it as a PNG file; false when that fails.
bool save_window_png(HWND h, const std::wstring& path);

}  // namespace forms::testing
