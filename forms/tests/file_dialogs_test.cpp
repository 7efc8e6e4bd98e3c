/*
 * Drives the common open and save dialogs without a user. A modal_driver waits for the dialog
 * window, reads or fills its file name field, and posts OK or Cancel, while execute blocks on the
 * dialog. The tests check the owner window, the returned full path, that saving over an existing
 * file asks nothing, and that cancel leaves file_name and initial_dir as set. filter_for_dialog is
 * also checked: it turns "text|pattern" pairs into a NUL-separated list ending in two NULs.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "forms/file_dialogs.h"
#include "forms/form.h"
#include "forms/testing/modal_driver.h"
#include "forms/window.h"
#include "test_folder.h"

using forms::testing::modal_driver;

namespace {

constexpr int file_name_box = 0x47C;  // cmb13: the file name field of the Explorer-style dialog

forms::form_args parent_args()
{
    forms::form_args a;
    a.caption = L"dialog parent";
    return a;
}

// Falls back to control 0x480 when the dialog has no 0x47C combo box.
HWND file_name_field(HWND dialog)
{
    HWND box = GetDlgItem(dialog, file_name_box);
    if (!box) box = GetDlgItem(dialog, 0x480);  // edt1 in dialogs without the combo box
    return box;
}

}  // namespace

TEST(file_dialogs, filter_text_becomes_the_double_nul_list)
{
    // The explicit length 27 is needed because a literal with embedded NULs would stop at the
    // first NUL: 12 + 6 + 4 + 4 characters with their NULs, plus the final NUL.
    EXPECT_EQ(std::wstring(L"CSV (*.csv)\0*.csv\0All\0*.*\0\0", 27), forms::filter_for_dialog(L"CSV (*.csv)|*.csv|All|*.*"));
    EXPECT_EQ(std::wstring(L"\0\0", 2), forms::filter_for_dialog(L""));
}

TEST(file_dialogs, open_dialog_offers_the_folder_and_name_and_returns_the_chosen_path)
{
    test_folder folder;
    test_folder::write(folder.file(L"house.csv"), "IFC GUID,STATUS\r\n");
    forms::form parent(parent_args());
    parent.show();
    forms::open_dialog dlg;
    dlg.initial_dir = folder.path();
    dlg.file_name = L"house.csv";
    dlg.filter = L"Status files (*.csv)|*.csv|All files|*.*";

    std::wstring offered;
    HWND owner = nullptr;
    // Posting IDOK accepts the name the dialog offered, so the returned path must be the folder
    // joined with "house.csv".
    modal_driver driver(forms::testing::class_is(L"#32770"), [&](HWND h) {
        owner = GetWindow(h, GW_OWNER);
        offered = forms::window_text(file_name_field(h));
        PostMessageW(h, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(dlg.execute(parent.handle()));
    EXPECT_TRUE(driver.done());
    EXPECT_EQ(L"house.csv", offered);
    EXPECT_EQ(parent.handle(), owner) << "the dialog is shown over the given window";
    // The comparison ignores case. The message narrows each wide character to char only for
    // display.
    EXPECT_EQ(0, lstrcmpiW(folder.file(L"house.csv").c_str(), dlg.file_name.c_str())) << "got " << std::string(dlg.file_name.begin(), dlg.file_name.end());
}

TEST(file_dialogs, save_dialog_replaces_an_existing_file_without_asking)
{
    test_folder folder;
    test_folder::write(folder.file(L"old.csv"), "x");
    forms::form parent(parent_args());
    forms::save_dialog dlg;
    dlg.initial_dir = folder.path();
    dlg.filter = L"Batch files (*.csv)|*.csv";

    int dialogs_seen = 0;
    // The test expects the callback to run once, for the save dialog alone, with no second dialog
    // before replacing old.csv.
    modal_driver driver(forms::testing::class_is(L"#32770"), [&](HWND h) {
        ++dialogs_seen;
        SetWindowTextW(file_name_field(h), L"old.csv");
        PostMessageW(h, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(dlg.execute(parent.handle()));
    EXPECT_EQ(1, dialogs_seen) << "no prompt before replacing";
    EXPECT_EQ(0, lstrcmpiW(folder.file(L"old.csv").c_str(), dlg.file_name.c_str()));
}

TEST(file_dialogs, cancel_changes_nothing)
{
    test_folder folder;
    forms::form parent(parent_args());
    // Both kinds run through the file_dialog base pointer, and each gets a new driver that posts
    // IDCANCEL.
    for (bool save : {false, true}) {
        std::unique_ptr<forms::file_dialog> dlg;
        if (save)
            dlg = std::make_unique<forms::save_dialog>();
        else
            dlg = std::make_unique<forms::open_dialog>();
        dlg->initial_dir = folder.path();
        dlg->file_name = L"name.csv";
        modal_driver driver(forms::testing::class_is(L"#32770"),
                            [](HWND h) { PostMessageW(h, WM_COMMAND, IDCANCEL, 0); });
        EXPECT_FALSE(dlg->execute(parent.handle())) << (save ? "save" : "open");
        EXPECT_EQ(L"name.csv", dlg->file_name) << (save ? "save" : "open");
        EXPECT_EQ(folder.path(), dlg->initial_dir);
    }
}
