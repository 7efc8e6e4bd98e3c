/*
 * Reference-counted start and stop of the dialog's shared needs. The first initialize registers
 * the common control classes and opens a GDI+ session. Only the finalize that balances it closes
 * the session and restores the default texts.
 */
#include "colour_dialog/initialization.h"

#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "colour_dialog/dialog_texts.h"
#include "forms/gdiplus_session.h"

namespace colour_dialog {

namespace {
int depth = 0;
std::unique_ptr<forms::gdiplus_session> session;
}  // namespace

void initialize()
{
    // Post-increment means only the call that finds depth at 0 does the setup.
    if (depth++ > 0) return;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&icc);
    session = std::make_unique<forms::gdiplus_session>();
}

void finalize()
{
    // A finalize with no matching initialize does nothing, so depth never goes below zero.
    if (depth == 0 || --depth > 0) return;
    session.reset();
    reset_texts();
}

}  // namespace colour_dialog
