/*
 * Uses GDI+ through its flat API. GdiplusSession brackets startup and shutdown, which must
 * surround every other GDI+ call made here. Picture owns one decoded bitmap and draws it scaled.
 * save_window_png copies a window's pixels into a GDI bitmap and hands that bitmap to the PNG
 * encoder.
 */
#include "png_images.h"

#include <objidl.h>

#include <gdiplus.h>

#include <vector>

namespace host {

using namespace Gdiplus;
using namespace Gdiplus::DllExports;

GdiplusSession::GdiplusSession() {
  GdiplusStartupInput input;
  input.GdiplusVersion = 1;
  input.DebugEventCallback = nullptr;
  input.SuppressBackgroundThread = FALSE;
  input.SuppressExternalCodecs = FALSE;
  // A failed startup leaves token_ at 0, which ok() reports and the destructor skips.
  if (GdiplusStartup(&token_, &input, nullptr) != Ok) token_ = 0;
}

GdiplusSession::~GdiplusSession() {
  if (token_) GdiplusShutdown(token_);
}

Picture::Picture(const std::wstring& path) {
  // An empty path, or a file GDI+ cannot decode, leaves the picture empty.
  if (path.empty()) return;
  GpBitmap* bitmap = nullptr;
  if (GdipCreateBitmapFromFile(path.c_str(), &bitmap) == Ok) image_ = bitmap;
}

Picture::~Picture() {
  if (image_) GdipDisposeImage(static_cast<GpImage*>(image_));
}

// Frees the current bitmap before taking the other's, and leaves the source empty so that only one
// destructor disposes of it.
Picture& Picture::operator=(Picture&& other) noexcept {
  if (this != &other) {
    if (image_) GdipDisposeImage(static_cast<GpImage*>(image_));
    image_ = other.image_;
    other.image_ = nullptr;
  }
  return *this;
}

void Picture::draw(HDC dc, int x, int y, int width, int height) const {
  if (!image_) return;
  GpGraphics* g = nullptr;
  if (GdipCreateFromHDC(dc, &g) != Ok) return;
  // A graphics object is made on the DC for each call and deleted afterwards; bicubic
  // interpolation smooths the scaling.
  GdipSetInterpolationMode(g, InterpolationModeHighQualityBicubic);
  GdipDrawImageRectI(g, static_cast<GpImage*>(image_), x, y, width, height);
  GdipDeleteGraphics(g);
}

namespace {

// Finds the encoder whose MIME type is image/png in the list GDI+ reports. The list is written
// into one byte buffer sized by GdipGetImageEncodersSize.
bool png_encoder(CLSID& clsid) {
  UINT count = 0, size = 0;
  if (GdipGetImageEncodersSize(&count, &size) != Ok || size == 0) return false;
  std::vector<unsigned char> buffer(size);
  auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
  if (GdipGetImageEncoders(count, size, codecs) != Ok) return false;
  for (UINT i = 0; i < count; ++i) {
    if (codecs[i].MimeType && std::wstring(codecs[i].MimeType) == L"image/png") {
      clsid = codecs[i].Clsid;
      return true;
    }
  }
  return false;
}

}  // namespace

bool save_window_png(HWND window, const std::wstring& path, std::string& error, bool as_on_screen) {
  RECT r{};
  // The whole window rectangle, frame included, is captured. A zero or negative width or height
  // fails before any GDI object is made.
  if (!IsWindow(window) || !GetWindowRect(window, &r) || r.right <= r.left || r.bottom <= r.top) {
    error = "the window has no area to draw";
    return false;
  }
  const int width = r.right - r.left, height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  RECT all{0, 0, width, height};
  // The bitmap is first filled with the window colour, so any area the copy does not cover shows
  // that colour.
  FillRect(memory, &all, GetSysColorBrush(COLOR_WINDOW));
  // What the window and its children painted, read from the window's own
  // surface: PrintWindow under Wine gives the background alone.
  bool drawn = false;
  if (as_on_screen) {
    HDC screen_dc = GetDC(nullptr);
    drawn = screen_dc && BitBlt(memory, 0, 0, width, height, screen_dc, r.left, r.top, SRCCOPY);
    if (screen_dc) ReleaseDC(nullptr, screen_dc);
  } else {
    HDC window_dc = GetWindowDC(window);
    drawn = window_dc && BitBlt(memory, 0, 0, width, height, window_dc, 0, 0, SRCCOPY);
    if (window_dc) ReleaseDC(window, window_dc);
  }
  // The bitmap is taken out of the memory DC before GDI+ reads it, since GDI+ must not be given a
  // bitmap still selected into a DC.
  SelectObject(memory, old);
  DeleteDC(memory);

  bool saved = false;
  CLSID clsid{};
  GpBitmap* image = nullptr;
  // The first failing step sets error, and the GDI bitmap is deleted on every path.
  if (!drawn) {
    error = "the window cannot be read";
  } else if (!png_encoder(clsid)) {
    error = "no PNG encoder";
  } else if (GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image) != Ok) {
    error = "cannot convert the picture";
  } else {
    saved = GdipSaveImageToFile(image, path.c_str(), &clsid, nullptr) == Ok;
    if (!saved) error = "cannot write the file";
    GdipDisposeImage(image);
  }
  DeleteObject(bitmap);
  return saved;
}

}  // namespace host
