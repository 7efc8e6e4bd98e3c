/*
 * Captures a window's current on-screen image, frame included, into a 32-bit bitmap made by
 * create_argb_bitmap. The bitmap's pixels are then either copied out as a picture or handed to
 * GDI+ to be saved as a PNG file. A window with no area gives no bitmap, and both callers treat
 * that as failure.
 */
#include "forms/testing/window_capture.h"
#include "forms/argb_bitmap.h"
#include "forms/gdiplus_api.h"

#include "forms/gdiplus_session.h"

namespace forms::testing {

namespace {

HBITMAP grab(HWND h, int& width, int& height, void*& bits)
{
    RECT r{};
    GetWindowRect(h, &r);
    width = r.right - r.left;
    height = r.bottom - r.top;
    // An empty or inverted window rectangle also leaves width or height as they were computed, not
    // zero.
    if (width <= 0 || height <= 0) return nullptr;
    HDC screen = GetDC(nullptr);
    HBITMAP bitmap = forms::create_argb_bitmap(width, height, bits, screen);
    HDC memory = CreateCompatibleDC(screen);
    // The old selection is put back before the memory DC is deleted, so the bitmap can be used and
    // deleted freely afterwards.
    HGDIOBJ old = SelectObject(memory, bitmap);
    // The window's own surface holds what it and its children painted
    // (PrintWindow under Wine gives the background alone).
    HDC window_dc = GetWindowDC(h);
    BitBlt(memory, 0, 0, width, height, window_dc, 0, 0, SRCCOPY);
    ReleaseDC(h, window_dc);
    SelectObject(memory, old);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

bool png_encoder(CLSID& clsid)
{
    UINT count = 0, size = 0;
    // The first call gives the number of encoders and the byte size of their table; the table and
    // the strings it points to share one buffer of that size.
    if (Gdiplus::DllExports::GdipGetImageEncodersSize(&count, &size) != Gdiplus::Ok || size == 0) return false;
    std::vector<BYTE> buffer(size);
    auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    if (Gdiplus::DllExports::GdipGetImageEncoders(count, size, codecs) != Gdiplus::Ok) return false;
    for (UINT i = 0; i < count; ++i)
        if (codecs[i].MimeType && std::wstring(codecs[i].MimeType) == L"image/png") {
            clsid = codecs[i].Clsid;
            return true;
        }
    return false;
}

}  // namespace

picture capture_window(HWND h)
{
    picture p;
    void* bits = nullptr;
    HBITMAP bitmap = grab(h, p.width, p.height, bits);
    if (!bitmap) return {};
    auto* px = static_cast<std::uint32_t*>(bits);
    // Copies width x height pixels from the bitmap's bits before the bitmap is deleted.
    p.pixels.assign(px, px + static_cast<size_t>(p.width) * p.height);
    DeleteObject(bitmap);
    return p;
}

bool save_window_png(HWND h, const std::wstring& path)
{
    // GDI+ is started for the length of this call; without it the save fails at once.
    gdiplus_session session;
    if (!session.ok()) return false;
    int width = 0, height = 0;
    void* bits = nullptr;
    HBITMAP bitmap = grab(h, width, height, bits);
    if (!bitmap) return false;
    bool ok = false;
    Gdiplus::GpBitmap* image = nullptr;
    CLSID clsid;
    if (png_encoder(clsid) &&
        Gdiplus::DllExports::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image) == Gdiplus::Ok) {
        ok = Gdiplus::DllExports::GdipSaveImageToFile(image, path.c_str(), &clsid, nullptr) == Gdiplus::Ok;
        Gdiplus::DllExports::GdipDisposeImage(image);
    }
    DeleteObject(bitmap);
    return ok;
}

}  // namespace forms::testing
