#pragma once
#include <windows.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "forms/component.h"

namespace forms {

// Stands in for a 32-bit image list: images of one size with an alpha channel,
// drawn blended. Left out: masks, overlays, drag images, other colour depths.
class image_list final : public component {
public:
    explicit image_list(int width = 16, int height = 16);
    ~image_list() override;

    int width() const noexcept { return width_; }
    int height() const noexcept { return height_; }
    int count() const noexcept { return static_cast<int>(images_.size()); }

    // Adds an image from width x height pixels, 0xAARRGGBB, row by row from the
    // top. Returns its index, or -1 when the pixel count is wrong.
    int add_argb(std::span<const std::uint32_t> pixels);
    // Adds an image from a file GDI+ can read (PNG, BMP, ...), scaled to the
    // list's size. Returns its index, or -1 when the file cannot be read.
    int add_file(const std::wstring& path);

    // Draws an image with its alpha at (x, y); an index out of range draws nothing.
    void draw(HDC dc, int x, int y, int index) const noexcept;

private:
    int width_, height_;
    std::vector<HBITMAP> images_;  // premultiplied 32-bit top-down DIB sections
};

}  // namespace forms
