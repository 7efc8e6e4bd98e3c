/*
 * Checks single controls on small forms. Check boxes and combo boxes report user input through
 * their handlers but stay silent when code sets their state. A button click passes its modal
 * result up through its panel to the form, and a throwing handler is contained. Image lists are
 * filled from 32-bit pixels and PNG files, and the wait-cursor guard nests and restores on scope
 * exit.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <commctrl.h>

#include "forms/argb_bitmap.h"
#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/combo_box.h"
#include "forms/form.h"
#include "forms/gdiplus_api.h"
#include "forms/gdiplus_session.h"
#include "forms/image_list.h"
#include "forms/panel.h"
#include "forms/screen_cursor.h"
#include "forms/testing/modal_driver.h"
#include "test_folder.h"

namespace {

// A 245 by 100 client area; the bottom panels at y 76 with height 24 end exactly at the bottom
// edge.
forms::form_args small_form()
{
    forms::form_args a;
    a.caption = L"controls";
    a.client_width = 245;
    a.client_height = 100;
    return a;
}

// Sends each character synchronously to the edit control, so any on_change it causes has run
// before this returns.
void type(HWND edit, const std::wstring& text)
{
    for (wchar_t c : text) SendMessageW(edit, WM_CHAR, c, 0);
}

}  // namespace

TEST(check_box, on_click_runs_on_the_users_click_only)
{
    forms::form f(small_form());
    forms::panel pnl(f, {.bounds = {0, 76, 245, 24}, .alignment = forms::align::bottom});
    forms::check_box cbx(pnl, {.bounds = {7, 6, 186, 14}, .caption = L"cbx_auto_select"});
    std::vector<bool> seen;
    cbx.on_click = [&] { seen.push_back(cbx.checked()); };
    EXPECT_FALSE(cbx.checked()) << "starts cleared";
    // press acts as a user click. The log must show true then false, so the handler runs after the
    // state has flipped.
    forms::testing::press(cbx.handle());
    forms::testing::press(cbx.handle());
    EXPECT_EQ((std::vector<bool>{true, false}), seen) << "the handler sees the new state";
    // set_checked changes the state without a click, and the handler count must stay at two.
    cbx.set_checked(true);
    EXPECT_EQ(2u, seen.size()) << "setting the state from code runs no handler";
    cbx.set_caption(L"Auto-select");
    EXPECT_EQ(L"Auto-select", cbx.text());
}

TEST(button, click_sets_the_modal_result_and_runs_on_click)
{
    forms::form f(small_form());
    forms::panel pnl(f, {.bounds = {0, 76, 245, 24}, .alignment = forms::align::bottom});
    forms::image_list images;
    forms::button b(pnl, {.bounds = {199, 0, 23, 24}, .alignment = forms::align::right, .images = &images,
                          .image_index = 0, .hint = L"open", .modal_result = 1});
    int clicks = 0;
    b.on_click = [&] { ++clicks; };
    // click() runs on_click and sets the form's modal result, even though the button's parent is
    // the panel, not the form.
    b.click();
    EXPECT_EQ(1, clicks);
    EXPECT_EQ(1, f.modal_result()) << "the button's modal result reaches the form through the panel";
    EXPECT_EQ(L"open", b.hint());
    b.set_hint(L"Open a category file");
    EXPECT_EQ(L"Open a category file", b.hint());
    b.set_enabled(false);
    EXPECT_FALSE(b.enabled());
    // The test passes only if the throw does not leave click() and end the process.
    b.on_click = [&] { throw 42; };
    b.set_enabled(true);
    b.click();  // an exception stays inside the window procedure
    SUCCEED();
}

TEST(combo_box, on_change_runs_on_the_users_edits_only)
{
    forms::form f(small_form());
    forms::combo_box cmb(f, {.bounds = {8, 8, 163, 21}, .sorted = true});
    std::vector<std::wstring> seen;
    // The handler calls set_text on its own combo box. This does not recurse, because text set by
    // the program runs no on_change, as the check after the first set_text shows.
    cmb.on_change = [&] {
        std::wstring t = cmb.text();
        seen.push_back(t);
        // Like the name dialog: take commas out and put the text back.
        std::wstring clean;
        for (wchar_t c : t)
            if (c != L',') clean += c;
        if (clean != t) cmb.set_text(clean);
    };
    HWND edit = cmb.edit_handle();
    ASSERT_NE(nullptr, edit);

    cmb.set_text(L"Batch 1");
    EXPECT_TRUE(seen.empty()) << "text set by the program";
    // The caret goes after the seven characters of "Batch 1", so "0" appends and gives "Batch 10".
    // The "," then gives "Batch 10,", which the handler strips back. Backspace at position 8 then
    // removes the "0".
    SendMessageW(edit, EM_SETSEL, 7, 7);
    type(edit, L"0");
    type(edit, L",");
    EXPECT_EQ(L"Batch 10", cmb.text()) << "the handler took the comma out again";
    SendMessageW(edit, EM_SETSEL, 8, 8);
    SendMessageW(edit, WM_CHAR, VK_BACK, 0);
    // Three entries appear, one per user edit. The handler's own set_text back to "Batch 10" adds
    // none.
    EXPECT_EQ((std::vector<std::wstring>{L"Batch 10", L"Batch 10,", L"Batch 1"}), seen);
    EXPECT_EQ(L"Batch 1", cmb.text());
    // Edits in the edit part never add list items.
    EXPECT_EQ(0, SendMessageW(cmb.handle(), CB_GETCOUNT, 0, 0)) << "the list stays empty";
}

TEST(image_list, draws_its_32_bit_images_with_alpha)
{
    forms::image_list images;
    // A count other than the 256 accepted below is refused with -1, and no image is added, as
    // count() == 1 later confirms.
    EXPECT_EQ(-1, images.add_argb(std::vector<std::uint32_t>(10))) << "a wrong pixel count";
    std::vector<std::uint32_t> pixels(256, 0xFFFF0000);  // opaque red
    // Alpha 0x80 over the white background leaves blue at FF and brings red to about half of FF,
    // near 0x7F, as the checks below expect.
    pixels[1] = 0x800000FF;                              // half blue
    pixels[2] = 0x00000000;                              // clear
    EXPECT_EQ(0, images.add_argb(pixels));
    EXPECT_EQ(1, images.count());

    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    void* bits = nullptr;
    HBITMAP target = forms::create_argb_bitmap(16, 16, bits, screen);
    HGDIOBJ old = SelectObject(dc, target);
    RECT all{0, 0, 16, 16};
    // A white background makes the clear pixel read as white and gives the half-blue pixel
    // something to mix with.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    images.draw(dc, 0, 0, 0);
    images.draw(dc, 0, 0, 5);  // out of range: nothing
    // Pending GDI drawing must be flushed before the DIB bits are read directly.
    GdiFlush();
    // The checks expect source pixel i to land at target pixel i, with the same row order in both
    // bitmaps.
    auto* px = static_cast<std::uint32_t*>(bits);
    EXPECT_EQ(0xFF0000u, px[0] & 0xFFFFFF) << "opaque red";
    std::uint32_t half = px[1] & 0xFFFFFF;
    EXPECT_NEAR(0x7F, static_cast<int>((half >> 16) & 0xFF), 2) << "half blue over white";
    EXPECT_EQ(0xFFu, half & 0xFF);
    EXPECT_EQ(0xFFFFFFu, px[2] & 0xFFFFFF) << "clear";
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
}

TEST(image_list, loads_png_files_and_refuses_unreadable_ones)
{
    test_folder folder;
    std::wstring png = folder.file(L"open.png");
    {
        forms::gdiplus_session session;
        using namespace Gdiplus::DllExports;
        Gdiplus::GpBitmap* bitmap = nullptr;
        // Builds a solid opaque green 16 by 16 bitmap with GDI+ and saves it as a real PNG inside
        // the session's scope.
        ASSERT_EQ(Gdiplus::Ok, GdipCreateBitmapFromScan0(16, 16, 0, PixelFormat32bppARGB, nullptr, &bitmap));
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) GdipBitmapSetPixel(bitmap, x, y, 0xFF00FF00);
        UINT count = 0, size = 0;
        // The first call gives the size of the encoder table and the second fills it. The PNG
        // encoder is then picked by its MIME type.
        GdipGetImageEncodersSize(&count, &size);
        std::vector<BYTE> buffer(size);
        auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
        GdipGetImageEncoders(count, size, codecs);
        for (UINT i = 0; i < count; ++i)
            if (std::wstring(codecs[i].MimeType) == L"image/png")
                GdipSaveImageToFile(bitmap, png.c_str(), &codecs[i].Clsid, nullptr);
        GdipDisposeImage(bitmap);
    }
    forms::image_list images;
    EXPECT_EQ(0, images.add_file(png));
    EXPECT_EQ(-1, images.add_file(folder.file(L"missing.png")));
    // A file named .png that holds plain text must be refused like a missing one. The count of 1
    // shows that neither failed load added an entry.
    test_folder::write(folder.file(L"broken.png"), "not a picture");
    EXPECT_EQ(-1, images.add_file(folder.file(L"broken.png")));
    EXPECT_EQ(1, images.count());
}

TEST(screen_cursor, cursor_wait_shows_the_hourglass_and_puts_back_what_was_there)
{
    // While a cursor_wait lives, screen_cursor() reads -11. On destruction it restores the value
    // it found, not the default.
    EXPECT_EQ(forms::cursor_default, forms::screen_cursor());
    {
        forms::cursor_wait outer;
        // The inner guard sees -11 already set and restores -11, not cursor_default, so nesting
        // keeps the outer wait cursor.
        EXPECT_EQ(-11, forms::screen_cursor());
        {
            forms::cursor_wait inner;
            EXPECT_EQ(-11, forms::screen_cursor());
        }
        EXPECT_EQ(-11, forms::screen_cursor()) << "the inner guard put back the outer's hourglass";
    }
    EXPECT_EQ(forms::cursor_default, forms::screen_cursor());
    // The guard's destructor runs during stack unwinding, so the cursor is restored before the
    // catch block.
    try {
        forms::cursor_wait guard;
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(forms::cursor_default, forms::screen_cursor()) << "also when an exception ends the scope";
}
