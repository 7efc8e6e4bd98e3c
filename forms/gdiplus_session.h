#pragma once

namespace forms {

// Keeps GDI+ started while at least one session lives. Sessions nest; the last
// one to end shuts GDI+ down. Never construct one from DllMain.
class gdiplus_session {
public:
    gdiplus_session() noexcept;
    ~gdiplus_session();
    gdiplus_session(const gdiplus_session&) = delete;
    gdiplus_session& operator=(const gdiplus_session&) = delete;

    bool ok() const noexcept;
};

}  // namespace forms
