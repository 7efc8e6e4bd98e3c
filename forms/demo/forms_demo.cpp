// Shows what the form layer and the colour dialog look like: a small category
// form with a grid, a bottom panel with a check box and two image buttons, then
// the colour dialog with its picker open. Writes forms_demo.png and
// colour_dialog.png into the folder given as the first argument.
#include <windows.h>
#include <shellapi.h>

#include <cstdint>
#include <string>
#include <vector>

#include "colour_dialog/colour_dialog.h"
#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/draw_grid.h"
#include "forms/file_paths.h"
#include "forms/form.h"
#include "forms/gdiplus_api.h"
#include "forms/image_list.h"
#include "forms/panel.h"
#include "forms/popup_menu.h"
#include "forms/testing/modal_driver.h"
#include "forms/testing/window_capture.h"
#include "forms/testing/wine_settings.h"

namespace {

// One grid row: a name, a count and an 0xAARRGGBB colour for its swatch.
struct row {
    std::wstring name;
    int count;  // -1: no count (the catch-all row)
    std::uint32_t argb;
};

// The catch-all row's colour has a zero high byte, so draw_swatch paints only the hatch for it.
const std::vector<row> rows{
    {L"Batch 1", 12, 0xFFE04040},  {L"Batch 2", 5, 0x8040C040},  {L"Batch 10", 0, 0xFF4060E0},
    {L"Level 3 slab", 7, 0xFFF0C000}, {L"Unbatched", -1, 0x00000000},
};

// 16 x 16 pictures for the two buttons, drawn in code.
std::vector<std::uint32_t> folder_image()
{
    // 256 pixels make a 16x16 image, all zero until drawn; pixel (x, y) sits at y * 16 + x.
    std::vector<std::uint32_t> p(256, 0);
    for (int y = 3; y < 14; ++y)
        for (int x = 1; x < 15; ++x) {
            // The tab covers rows 3 and 4 in columns 1 to 6, and the body covers rows 5 to 13 in
            // columns 1 to 14; edge pixels take the darker colour.
            bool tab = y < 5 && x < 7;
            bool body = y >= 5;
            if (!tab && !body) continue;
            bool edge = x == 1 || x == 14 || y == 13 || (tab && y == 3) || (body && y == 5);
            p[y * 16 + x] = edge ? 0xFF9A7420 : 0xFFF2CC50;
        }
    return p;
}

std::vector<std::uint32_t> disk_image()
{
    std::vector<std::uint32_t> p(256, 0);
    for (int y = 1; y < 15; ++y)
        for (int x = 1; x < 15; ++x) {
            bool edge = x == 1 || x == 14 || y == 1 || y == 14;
            bool label = x >= 4 && x <= 11 && y >= 2 && y <= 6;
            bool shutter = x >= 5 && x <= 10 && y >= 10 && y <= 13;
            // Edge takes precedence over label and label over shutter; every other pixel gets the
            // body colour.
            p[y * 16 + x] = edge ? 0xFF1E3A78 : label ? 0xFFFFFFFF : shutter ? 0xFFB0B8C8 : 0xFF3460C0;
        }
    return p;
}

// Paints a colour sample inside a cell with the flat GDI+ API. A hatch goes down first and the
// colour over it when its alpha is non-zero, so translucent colours show the hatch through; a grey
// outline comes last.
void draw_swatch(HDC dc, const RECT& r, std::uint32_t argb)
{
    using namespace Gdiplus;
    using namespace Gdiplus::DllExports;
    GpGraphics* g = nullptr;
    // Without a graphics object nothing is drawn and nothing else is created.
    if (GdipCreateFromHDC(dc, &g) != Ok) return;
    GpPen* pen = nullptr;
    GdipCreatePen1(0xFF7F7F7F, 1.0f, UnitWorld, &pen);
    GpHatch* hatch = nullptr;
    GdipCreateHatchBrush(HatchStyleDiagonalCross, 0xFFC8C8C8, 0xFFFFFFFF, &hatch);
    // The rectangle is inset 2 pixels at the left and top and loses 6 in size. For example, a
    // 50x18 cell at (0,0) gives a 44x12 rectangle at (2,2).
    int x = r.left + 2, y = r.top + 2, w = r.right - r.left - 6, h = r.bottom - r.top - 6;
    GdipFillRectangleI(g, hatch, x, y, w, h);
    if (argb >> 24) {
        GpSolidFill* fill = nullptr;
        GdipCreateSolidFill(argb, &fill);
        GdipFillRectangleI(g, fill, x, y, w, h);
        GdipDeleteBrush(fill);
    }
    GdipDrawRectangleI(g, pen, x, y, w, h);
    GdipDeleteBrush(hatch);
    GdipDeletePen(pen);
    GdipDeleteGraphics(g);
}

class demo_form : public forms::form {
public:
    // Members are built in declaration order, images_small first. The buttons keep only a pointer
    // to it, so its images can be added in the body afterwards.
    demo_form()
        : form(args()),
          grid(*this, {.bounds = {0, 0, 245, 312}, .alignment = forms::align::client, .col_count = 3,
                       .row_count = static_cast<int>(rows.size()) + 1, .default_row_height = 18}),
          pnl_bottom(*this, {.bounds = {0, 312, 245, 24}, .alignment = forms::align::bottom}),
          cbx_auto_select(pnl_bottom, {.bounds = {7, 6, 186, 14}, .caption = L"Select on click"}),
          btn_open(pnl_bottom, {.bounds = {199, 0, 23, 24}, .alignment = forms::align::right, .images = &images_small,
                                .image_index = 0, .hint = L"Open a category file"}),
          btn_save(pnl_bottom, {.bounds = {222, 0, 23, 24}, .alignment = forms::align::right, .images = &images_small,
                                .image_index = 1, .hint = L"Save the categories"})
    {
        images_small.add_argb(folder_image());
        images_small.add_argb(disk_image());
        grid.on_draw_cell = [this](int col, int r, const RECT& rect) { draw_cell(col, r, rect); };
        // Column widths follow the grid's width on every resize of the form.
        on_resize = [this] { layout_columns(); };
        layout_columns();
    }

private:
    static forms::form_args args()
    {
        forms::form_args a;
        a.caption = L"Batches";
        a.client_width = 245;
        a.client_height = 336;
        a.min_width = 220;
        a.min_height = 200;
        a.left = 40;
        a.top = 40;
        return a;
    }

    void layout_columns()
    {
        // Columns 1 and 2 stay 50 wide and column 0 takes the rest, less 2 for the one-pixel lines
        // after columns 0 and 1. For example, a client width of 241 gives 241 - 50 - 50 - 2 = 139.
        grid.set_col_width(2, 50);
        grid.set_col_width(1, 50);
        grid.set_col_width(0, grid.client_width() - grid.col_width(1) - grid.col_width(2) - 2);
    }

    void draw_cell(int col, int r, const RECT& rect)
    {
        forms::canvas& c = grid.canvas();
        if (r == 0) {
            const wchar_t* header[] = {L"Batch", L"Count", L"Colour"};
            c.text_out(rect.left + 4, rect.top + 2, header[col]);
            return;
        }
        // Grid rows beyond the data draw nothing.
        if (r > static_cast<int>(rows.size())) return;
        const row& item = rows[static_cast<size_t>(r - 1)];
        if (col == 0) c.text_out(rect.left + 4, rect.top + 2, item.name);
        if (col == 1 && item.count >= 0) {
            // The grey only lasts for this cell, because the grid resets the canvas colour before
            // each cell.
            c.set_font_color(0x808080);
            c.text_out(rect.left + 4, rect.top + 2, std::to_wstring(item.count));
        }
        if (col == 2) draw_swatch(c.handle(), rect, item.argb);
    }

    forms::image_list images_small;  // before the buttons that show its images

public:
    forms::draw_grid grid;
    forms::panel pnl_bottom;
    forms::check_box cbx_auto_select;
    forms::button btn_open;
    forms::button btn_save;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    // When let_wine_manage_windows returns true, the demo returns run_again's result instead of
    // running here.
    if (forms::testing::let_wine_manage_windows()) return forms::testing::run_again();
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    // The output folder comes from the first argument or defaults to the current folder; argv is
    // freed once the string has been copied.
    std::wstring out = argc > 1 ? argv[1] : L".";
    LocalFree(argv);
    forms::force_directories(out);
    // Ensures a trailing separator so that file names can be appended directly.
    if (!out.empty() && out.back() != L'\\' && out.back() != L'/') out += L'\\';

    colour_dialog::initialize();
    // Counts the pictures that were not written; it becomes the exit code, 0 when both were saved.
    int failures = 0;
    {
        demo_form f;
        f.show();
        // Makes grid row 2 current through set_current, which does not raise on_select_cell.
        f.grid.set_current(0, 2);
        f.cbx_auto_select.set_checked(true);
        forms::testing::pump_messages(300);
        if (!forms::testing::save_window_png(f.handle(), out + L"forms_demo.png")) ++failures;

        colour_dialog::dialog dlg;
        // An ARGB value; the custom colours are given as lines of hex text.
        dlg.color = 0xA03070D0;
        dlg.custom_colors.lines = {L"FFE04040", L"8040C040", L"FF4060E0", L"FFF0C000"};
        bool saved = false;
        // The driver acts on the window whose caption matches the dialog's caption: it presses
        // define_custom, saves a picture and presses cancel.
        forms::testing::modal_driver driver(forms::testing::caption_is(colour_dialog::text(colour_dialog::text_id::caption)),
                                            [&](HWND h) {
                                                forms::testing::press(GetDlgItem(h, colour_dialog::control_id::define_custom));
                                                forms::testing::pump_messages(300);
                                                saved = forms::testing::save_window_png(h, out + L"colour_dialog.png");
                                                forms::testing::press(GetDlgItem(h, colour_dialog::control_id::cancel));
                                            });
        dlg.execute(f.handle());
        // saved stays false if the driver's action never ran or the picture was not written.
        if (!saved) ++failures;
    }
    // Runs after the block ends, so the form and the dialog are already destroyed.
    colour_dialog::finalize();
    return failures;
}
