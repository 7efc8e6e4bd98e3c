#pragma once
#include <windows.h>

// A plain top-level window standing in for the host's main window.
class host_window {
public:
    host_window()
    {
        h_ = CreateWindowExW(0, L"STATIC", L"host", WS_OVERLAPPEDWINDOW, 100, 100, 600, 400, nullptr, nullptr,
                             GetModuleHandleW(nullptr), nullptr);
    }
    ~host_window() { DestroyWindow(h_); }
    host_window(const host_window&) = delete;
    host_window& operator=(const host_window&) = delete;
    HWND handle() const { return h_; }
    void show() { ShowWindow(h_, SW_SHOW); }

private:
    HWND h_;
};
