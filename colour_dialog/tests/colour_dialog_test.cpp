/*
 * Tests the colour dialog end to end. modal_driver finds the dialog window by its caption and runs
 * steps on it once it is shown. The steps reach controls through the control_id values
 * dialog_window assigns, and simulate clicks and typing with window messages. The fixture brackets
 * every test with initialize and finalize, so replaced texts are reset between tests.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "colour_dialog/basic_colours.h"
#include "colour_dialog/colour_dialog.h"
#include "colour_dialog/custom_colours.h"
#include "forms/string_list.h"
#include "forms/testing/modal_driver.h"
#include "forms/window.h"

using colour_dialog::text_id;
using forms::testing::modal_driver;
namespace id = colour_dialog::control_id;

namespace {

// Colours are compared as hex strings, so a failure shows AARRGGBB digits.
std::string hex(std::uint32_t v)
{
    char b[16];
    snprintf(b, sizeof b, "%08X", static_cast<unsigned>(v));
    return b;
}

// Finds the colour dialog by its caption and runs the steps on it.
modal_driver drive(std::function<void(HWND)> steps)
{
    // The caption is read when drive is called, so a test that replaces the caption must do so
    // first.
    return modal_driver(forms::testing::caption_is(colour_dialog::text(text_id::caption)), std::move(steps));
}

void click_cell(HWND dialog, int grid_id, int index)
{
    HWND grid = GetDlgItem(dialog, grid_id);
    RECT r{};
    GetClientRect(grid, &r);
    // Mirrors the window's layout (8 columns, 6 basic rows, 2 custom rows) and cell_rect's
    // arithmetic, clicking the cell's centre; for example, basic index 8 is column 0, row 1.
    int columns = 8, rows = grid_id == id::basic ? 6 : 2;
    int w = r.right / columns, h = r.bottom / rows;
    int x = (index % columns) * w + w / 2, y = (index / columns) * h + h / 2;
    // The grid selects on button down; the button up only completes the pair.
    SendMessageW(grid, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    SendMessageW(grid, WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

// Setting the text raises EN_CHANGE as typing does, so the editor's on_change runs.
void set_channel(HWND dialog, int channel, const wchar_t* value) { SetWindowTextW(GetDlgItem(dialog, channel), value); }
void press(HWND dialog, int button) { forms::testing::press(GetDlgItem(dialog, button)); }
std::wstring text_of(HWND dialog, int control) { return forms::window_text(GetDlgItem(dialog, control)); }

class colour_dialog_test : public ::testing::Test {
protected:
    void SetUp() override { colour_dialog::initialize(); }
    void TearDown() override { colour_dialog::finalize(); }
};

}  // namespace

TEST_F(colour_dialog_test, shows_its_six_replaced_texts)
{
    const std::vector<std::pair<text_id, std::wstring>> texts{
        {text_id::cancel, L"Abbrechen"},
        {text_id::define_custom_colour, L"Farben definieren >>"},
        {text_id::add_to_custom_colours, L"Farbe hinzuf\u00FCgen"},
        {text_id::basic_colours, L"Grundfarben:"},
        {text_id::custom_colours, L"Benutzerdefinierte Farben:"},
        {text_id::caption, L"Farbe"},
    };
    // The texts are replaced before the dialog is built, because the window reads them on
    // construction.
    for (const auto& [which, value] : texts) colour_dialog::set_text(which, value);

    std::vector<std::wstring> seen;
    colour_dialog::dialog dlg;
    auto driver = drive([&](HWND h) {
        seen.push_back(forms::window_text(h));
        seen.push_back(text_of(h, id::cancel));
        seen.push_back(text_of(h, id::define_custom));
        seen.push_back(text_of(h, id::add_custom));
        // The labels have no control IDs, so they are found by class and text.
        seen.push_back(forms::testing::find_child(h, L"STATIC", L"Grundfarben:") ? L"basic label" : L"");
        seen.push_back(forms::testing::find_child(h, L"STATIC", L"Benutzerdefinierte Farben:") ? L"custom label" : L"");
        press(h, id::cancel);
    });
    EXPECT_FALSE(dlg.execute());
    EXPECT_EQ((std::vector<std::wstring>{L"Farbe", L"Abbrechen", L"Farben definieren >>", L"Farbe hinzuf\u00FCgen",
                                         L"basic label", L"custom label"}),
              seen);

    // This finalize balances the fixture's initialize, bringing depth to 0 so the texts reset. The
    // initialize after it keeps TearDown's finalize balanced.
    colour_dialog::finalize();
    colour_dialog::initialize();
    EXPECT_EQ(L"Cancel", colour_dialog::text(text_id::cancel)) << "finalize puts the dialog's own texts back";
}

TEST_F(colour_dialog_test, returns_the_picked_colour_with_alpha_and_opens_with_it_next_time)
{
    colour_dialog::dialog dlg;
    {
        auto driver = drive([](HWND h) {
            // The channel editors are hidden until define is pressed.
            press(h, id::define_custom);
            set_channel(h, id::red, L"16");
            set_channel(h, id::green, L"32");
            set_channel(h, id::blue, L"48");
            // After the fourth change, set_colour has built 0x80102030.
            set_channel(h, id::alpha, L"128");
            press(h, id::ok);
        });
        // The enclosing block ends the first driver's lifetime before the second one is created.
        ASSERT_TRUE(dlg.execute());
    }
    EXPECT_EQ(hex(0x80102030), hex(dlg.color));

    std::vector<std::wstring> shown;
    auto driver = drive([&](HWND h) {
        press(h, id::define_custom);
        // The editors show the colour the dialog opened with, which is the one the first run
        // returned.
        for (int channel : {id::red, id::green, id::blue, id::alpha}) shown.push_back(text_of(h, channel));
        press(h, id::cancel);
    });
    EXPECT_FALSE(dlg.execute());
    EXPECT_EQ((std::vector<std::wstring>{L"16", L"32", L"48", L"128"}), shown) << "it opens with its last colour";
    EXPECT_EQ(hex(0x80102030), hex(dlg.color)) << "a cancelled dialog keeps it";
}

TEST_F(colour_dialog_test, a_basic_colour_is_chosen_with_a_click)
{
    colour_dialog::dialog dlg;
    auto driver = drive([](HWND h) {
        click_cell(h, id::basic, 8);  // first cell of the second row
        press(h, id::ok);
    });
    ASSERT_TRUE(dlg.execute());
    EXPECT_EQ(hex(colour_dialog::basic_colours[8]), hex(dlg.color));
}

TEST_F(colour_dialog_test, channels_out_of_range_count_as_the_nearest_end)
{
    colour_dialog::dialog dlg;
    auto driver = drive([](HWND h) {
        press(h, id::define_custom);
        // 999 clamps to 255 and empty text reads as 0, so the channels give A 00, R FF, G 00, B
        // FF.
        set_channel(h, id::red, L"999");
        set_channel(h, id::green, L"");
        set_channel(h, id::blue, L"255");
        set_channel(h, id::alpha, L"0");
        press(h, id::ok);
    });
    ASSERT_TRUE(dlg.execute());
    EXPECT_EQ(hex(0x00FF00FF), hex(dlg.color)) << "alpha 0 stays possible: no colour of its own";
}

TEST_F(colour_dialog_test, custom_colours_survive_a_save_and_a_load)
{
    colour_dialog::dialog first;
    // Starts with one custom colour; the added one goes after it.
    first.custom_colors.lines = {L"FF112233"};
    {
        auto driver = drive([](HWND h) {
            press(h, id::define_custom);
            set_channel(h, id::red, L"170");
            set_channel(h, id::green, L"187");
            set_channel(h, id::blue, L"204");
            set_channel(h, id::alpha, L"64");
            press(h, id::add_custom);
            press(h, id::ok);
        });
        ASSERT_TRUE(first.execute());
    }
    EXPECT_EQ((std::vector<std::wstring>{L"FF112233", L"40AABBCC"}), first.custom_colors.lines);

    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The process ID in the name gives concurrent test processes separate files.
    std::wstring path = std::wstring(temp) + L"yolm_CustomColors_" + std::to_wstring(GetCurrentProcessId()) + L".dat";
    first.custom_colors.save_to_file(path);

    colour_dialog::dialog second;
    second.custom_colors.load_from_file(path);
    DeleteFileW(path.c_str());
    auto driver = drive([](HWND h) {
        // The loaded list holds two colours, and cell 1 is the one added in the first run.
        click_cell(h, id::custom, 1);
        press(h, id::ok);
    });
    ASSERT_TRUE(second.execute());
    EXPECT_EQ(hex(0x40AABBCC), hex(second.color)) << "the saved custom colour, picked from the loaded list";
}

TEST_F(colour_dialog_test, cancel_and_the_close_button_change_nothing)
{
    for (bool close_button : {false, true}) {
        colour_dialog::dialog dlg;
        dlg.color = 0xFF445566;
        // Reading would drop the invalid line, so its survival shows the list was never rewritten.
        dlg.custom_colors.lines = {L"not a colour", L"FF010203"};
        auto driver = drive([&](HWND h) {
            // Several changes are made before cancelling; none of them may reach dlg.
            click_cell(h, id::basic, 0);
            press(h, id::define_custom);
            press(h, id::add_custom);
            if (close_button)
                PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0);
            else
                press(h, id::cancel);
        });
        EXPECT_FALSE(dlg.execute()) << (close_button ? "close button" : "cancel");
        EXPECT_EQ(hex(0xFF445566), hex(dlg.color));
        EXPECT_EQ((std::vector<std::wstring>{L"not a colour", L"FF010203"}), dlg.custom_colors.lines)
            << "the list is only rewritten on OK";
    }
}

TEST_F(colour_dialog_test, adding_to_a_full_list_drops_the_oldest)
{
    colour_dialog::dialog dlg;
    for (unsigned i = 0; i < 16; ++i)
        dlg.custom_colors.lines.push_back(colour_dialog::write_custom_colours({0xFF000001u + i})[0]);
    dlg.color = 0xFFABCDEF;
    auto driver = drive([](HWND h) {
        press(h, id::define_custom);
        // The dialog opens with dlg.color, so add appends 0xFFABCDEF without any editing.
        press(h, id::add_custom);
        press(h, id::ok);
    });
    ASSERT_TRUE(dlg.execute());
    ASSERT_EQ(16u, dlg.custom_colors.lines.size());
    // 0xFF000001 was dropped, so 0xFF000002 now leads.
    EXPECT_EQ(L"FF000002", dlg.custom_colors.lines.front());
    EXPECT_EQ(L"FFABCDEF", dlg.custom_colors.lines.back());
}

TEST_F(colour_dialog_test, is_modal_and_centred_on_the_screen)
{
    HWND other = CreateWindowExW(0, L"STATIC", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100, 100, nullptr,
                                 nullptr, GetModuleHandleW(nullptr), nullptr);
    RECT dialog_rect{};
    bool other_enabled = true;
    colour_dialog::dialog dlg;
    auto driver = drive([&](HWND h) {
        GetWindowRect(h, &dialog_rect);
        // Read while the dialog is open, when the thread's other windows should be disabled.
        other_enabled = IsWindowEnabled(other);
        press(h, id::cancel);
    });
    dlg.execute();
    RECT work{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    // Centres are compared with the work area's centre within 1 pixel, to allow for integer
    // halving.
    EXPECT_NEAR((work.left + work.right) / 2, (dialog_rect.left + dialog_rect.right) / 2, 1);
    EXPECT_NEAR((work.top + work.bottom) / 2, (dialog_rect.top + dialog_rect.bottom) / 2, 1);
    EXPECT_FALSE(other_enabled) << "the thread's other windows wait while it is open";
    EXPECT_TRUE(IsWindowEnabled(other));
    DestroyWindow(other);
}
