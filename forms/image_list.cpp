/*
 * Holds same-sized 32-bit bitmaps with premultiplied alpha: add_argb converts straight-alpha
 * pixels into a new bitmap, add_file scales an image file through GDI+ into such pixels and passes
 * them to add_argb, and draw alpha-blends one onto a device context. An index is a position in
 * images_, and the destructor deletes every bitmap.
 */
#include "forms/image_list.h"

#include "forms/argb_bitmap.h"
#include "forms/gdiplus_api.h"

#include "forms/gdiplus_session.h"

namespace forms {

image_list::image_list(int width, int height) : width_(width), height_(height) {}

image_list::~image_list()
{
    for (HBITMAP b : images_) DeleteObject(b);
}

int image_list::add_argb(std::span<const std::uint32_t> pixels)
{
    // A non-positive size, or a pixel count other than width times height, adds nothing and gives
    // -1.
    if (width_ <= 0 || height_ <= 0 || pixels.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_))
        return -1;
    void* bits = nullptr;
    HBITMAP bitmap = create_argb_bitmap(width_, height_, bits);
    if (!bitmap || !bits) return -1;
    auto* out = static_cast<std::uint32_t*>(bits);
    for (size_t i = 0; i < pixels.size(); ++i) {
        std::uint32_t p = pixels[i];
        std::uint32_t a = p >> 24;
        // Each colour channel is scaled by alpha with rounding: for 0x80FF0000, a is 128 and red
        // becomes (255 * 128 + 127) / 255 = 128, so the stored pixel is 0x80800000.
        auto pre = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        out[i] = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
    }
    images_.push_back(bitmap);
    // The new image's index is its position, the last one in the list.
    return count() - 1;
}

int image_list::add_file(const std::wstring& path)
{
    // The session keeps GDI+ running for this call even when no other session is alive.
    gdiplus_session session;
    if (!session.ok()) return -1;
    using namespace Gdiplus;
    using namespace Gdiplus::DllExports;
    GpBitmap* source = nullptr;
    if (GdipCreateBitmapFromFile(path.c_str(), &source) != Ok || !source) return -1;
    GpBitmap* scaled = nullptr;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    // The scaled bitmap draws straight into the pixels vector through the given stride of four
    // bytes a pixel; it is disposed before pixels are handed on.
    bool ok = GdipCreateBitmapFromScan0(width_, height_, width_ * 4, PixelFormat32bppARGB,
                                        reinterpret_cast<BYTE*>(pixels.data()), &scaled) == Ok;
    if (ok) {
        GpGraphics* g = nullptr;
        ok = GdipGetImageGraphicsContext(scaled, &g) == Ok;
        if (ok) {
            GdipSetInterpolationMode(g, InterpolationModeHighQualityBicubic);
            // The source is stretched to the list's width and height with no regard to its aspect
            // ratio.
            ok = GdipDrawImageRectI(g, source, 0, 0, width_, height_) == Ok;
            GdipDeleteGraphics(g);
        }
        GdipDisposeImage(scaled);
    }
    GdipDisposeImage(source);
    return ok ? add_argb(pixels) : -1;
}

void image_list::draw(HDC dc, int x, int y, int index) const noexcept
{
    if (index < 0 || index >= count()) return;
    HDC memory = CreateCompatibleDC(dc);
    if (!memory) return;
    HGDIOBJ old = SelectObject(memory, images_[static_cast<size_t>(index)]);
    // AC_SRC_ALPHA blends by each pixel's alpha and expects premultiplied colours, which add_argb
    // stores.
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    GdiAlphaBlend(dc, x, y, width_, height_, memory, 0, 0, width_, height_, blend);
    SelectObject(memory, old);
    DeleteDC(memory);
}

}  // namespace forms
