/*
 * Counts live sessions in shared state: the first constructor starts GDI+ and records whether
 * startup succeeded, and the last destructor shuts it down only if it started.
 */
#include "forms/gdiplus_session.h"

#include <windows.h>
#include "forms/gdiplus_api.h"

namespace forms {

namespace {
int users = 0;
ULONG_PTR token = 0;
bool started = false;
}  // namespace

gdiplus_session::gdiplus_session() noexcept
{
    if (users++ == 0) {
        Gdiplus::GdiplusStartupInput input;
        started = Gdiplus::GdiplusStartup(&token, &input, nullptr) == Gdiplus::Ok;
    }
}

gdiplus_session::~gdiplus_session()
{
    if (--users == 0 && started) {
        Gdiplus::GdiplusShutdown(token);
        started = false;
    }
}

bool gdiplus_session::ok() const noexcept { return started; }

}  // namespace forms
