#pragma once
// PNG pictures through GDI+: the ribbon's button images, and screenshots of
// windows (the window's surface copied into a bitmap, saved with the PNG
// encoder).

#include <windows.h>

#include <string>

namespace host {

// Starts GDI+ for the life of the object.
class GdiplusSession {
 public:
  GdiplusSession();
  ~GdiplusSession();
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  bool ok() const { return token_ != 0; }

 private:
  ULONG_PTR token_ = 0;
};

// A picture read from a file; empty when the file is missing or not a picture.
class Picture {
 public:
  Picture() = default;
  explicit Picture(const std::wstring& path);
  ~Picture();
  Picture(Picture&& other) noexcept : image_(other.image_) { other.image_ = nullptr; }
  Picture& operator=(Picture&& other) noexcept;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;

  bool empty() const { return image_ == nullptr; }
  // Draws the picture scaled into the rectangle; nothing when empty.
  void draw(HDC dc, int x, int y, int width, int height) const;

 private:
  void* image_ = nullptr;  // GpBitmap
};

// Writes what the window shows (frame included) as a PNG file; false with
// `error` set when the window cannot be drawn or the file not written. With
// `as_on_screen` the window's area is read from the screen, with whatever other
// windows stand in front of it.
bool save_window_png(HWND window, const std::wstring& path, std::string& error, bool as_on_screen = false);

}  // namespace host
