#pragma once
// The window procedure of a window that one object of the host owns: the
// object comes in the creation parameters and stays in the window's user data;
// once the object holds the window, its messages go to the object's handler.
// An exception is reported and the message taken as handled.
#include <windows.h>

#include <string>

#include "host_report.h"

namespace host {

template <class Owner>
LRESULT dispatch_to_owner(HWND window, UINT message, WPARAM wp, LPARAM lp,
                          LRESULT (Owner::*handler)(UINT, WPARAM, LPARAM), const char* owner_name) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lp);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* owner = reinterpret_cast<Owner*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (owner && owner->handle() == window) {
    try {
      return (owner->*handler)(message, wp, lp);
    } catch (...) {
      report(std::string("an error in ") + owner_name + "'s handling of message " + std::to_string(message));
      return 0;
    }
  }
  return DefWindowProcW(window, message, wp, lp);
}

}  // namespace host
