// The main of the windowed test programs: Wine manages their windows, the
// common controls and GDI+ are started, then the tests run.
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include "forms/gdiplus_session.h"
#include "forms/testing/wine_settings.h"

int main(int argc, char** argv)
{
    if (forms::testing::let_wine_manage_windows()) return forms::testing::run_again();
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&icc);
    forms::gdiplus_session gdiplus;  // grid handlers draw swatches with GDI+
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
