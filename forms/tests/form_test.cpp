/*
 * Tests forms::form against real Win32 windows. They cover a form created with a parent, minimum
 * size and child alignment on resize, the font given to controls, show and close, modal results,
 * and the destruction order of owned components. The modal tests hand modal_driver a caption
 * predicate and a callback that receives the dialog's HWND. The callback acts on the dialog before
 * show_modal returns, and done() reports afterwards that it ran. category_form_args and
 * name_dialog_args give the two form shapes used throughout, and host_window plays the window a
 * form belongs to.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include "forms/button.h"
#include "forms/draw_grid.h"
#include "forms/form.h"
#include "forms/panel.h"
#include "forms/testing/modal_driver.h"
#include "host_window.h"

using forms::testing::modal_driver;
using forms::testing::pump_messages;

namespace {

// Arguments for a sizeable form with a minimum size. The first test shows that with a parent
// window the result is a child window unless on_create_params removes WS_CHILD.
forms::form_args category_form_args(HWND parent)
{
    forms::form_args a;
    a.parent_window = parent;
    a.caption = L"frm_uda";
    a.client_width = 245;
    a.client_height = 336;
    a.min_width = 220;
    a.min_height = 200;
    return a;
}

// Arguments for a dialog-bordered form with no parent. Its caption is the one the modal tests
// match with caption_is.
forms::form_args name_dialog_args()
{
    forms::form_args a;
    a.border = forms::border_style::dialog;
    a.caption = L"frm_add_category";
    a.client_width = 180;
    a.client_height = 70;
    return a;
}

// The add and rename dialog's shape: two buttons with modal results 1 and 2.
struct name_dialog : forms::form {
    // The base form is constructed before the members, so each button can already take *this as
    // its parent.
    name_dialog()
        : form(name_dialog_args()),
          btn_ok(*this, {.bounds = {8, 35, 75, 25}, .caption = L"Add", .modal_result = 1}),
          btn_cancel(*this, {.bounds = {96, 35, 75, 25}, .caption = L"Cancel", .modal_result = 2})
    {
    }
    forms::button btn_ok;
    forms::button btn_cancel;
};

}  // namespace

// Builds two forms from the same arguments. The plain one is a child of the host. In the second,
// the hook runs exactly once and clears WS_CHILD, which makes it a top-level tool window owned by
// the host, with the desktop as parent and the same 245 by 336 client size.
TEST(form, with_a_parent_window_is_its_child_unless_create_params_removes_ws_child)
{
    host_window host;
    forms::form child(category_form_args(host.handle()));
    EXPECT_TRUE(GetWindowLongPtrW(child.handle(), GWL_STYLE) & WS_CHILD);
    EXPECT_EQ(host.handle(), GetParent(child.handle()));

    forms::form_args a = category_form_args(host.handle());
    int hook_calls = 0;
    // The hook edits create_params before the window exists; hook_calls shows it runs once per
    // creation.
    a.on_create_params = [&](forms::create_params& p) {
        ++hook_calls;
        p.style &= ~static_cast<DWORD>(WS_CHILD);
    };
    forms::form owned(a);
    EXPECT_EQ(1, hook_calls);
    LONG_PTR style = GetWindowLongPtrW(owned.handle(), GWL_STYLE);
    EXPECT_FALSE(style & WS_CHILD);
    EXPECT_TRUE(style & WS_THICKFRAME) << "a sizeable tool window";
    EXPECT_TRUE(GetWindowLongPtrW(owned.handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    EXPECT_EQ(host.handle(), GetWindow(owned.handle(), GW_OWNER)) << "a top-level window owned by the host";
    // For a top-level window GA_PARENT gives the desktop, while GW_OWNER above gives the host.
    EXPECT_EQ(GetDesktopWindow(), GetAncestor(owned.handle(), GA_PARENT));
    EXPECT_EQ(245, owned.client_width());
    EXPECT_EQ(336, owned.client_height());
    EXPECT_FALSE(owned.visible()) << "a form is created hidden";
}

// Asking for 100 by 100 is raised to min_width 220 and min_height 200. At 400 by 500 the bottom
// panel keeps its 24 pixels and the client-aligned grid takes the rest, and the grid is already in
// place when on_resize runs.
TEST(form, keeps_its_minimum_size_and_aligns_children_before_on_resize)
{
    forms::form f(category_form_args(nullptr));
    forms::draw_grid grid(f, {.bounds = {0, 0, 245, 312}, .alignment = forms::align::client, .col_count = 3});
    forms::panel pnl_bottom(f, {.bounds = {0, 312, 245, 24}, .alignment = forms::align::bottom});
    std::vector<forms::bounds> seen;
    // Records the grid's bounds at every on_resize call, so the test can tell whether layout
    // happened first.
    f.on_resize = [&] { seen.push_back(grid.current_bounds()); };

    f.set_size(100, 100);
    EXPECT_EQ(220, f.width());
    EXPECT_EQ(200, f.height());

    f.set_size(400, 500);
    ASSERT_FALSE(seen.empty());
    // For a client area of w by h this is {0, 0, w, h - 24}, the space above the 24-pixel panel.
    forms::bounds want{0, 0, f.client_width(), f.client_height() - 24};
    EXPECT_EQ(want, seen.back()) << "on_resize sees the grid already laid out";
    EXPECT_EQ((forms::bounds{0, f.client_height() - 24, f.client_width(), 24}), pnl_bottom.current_bounds());
}

// Reads the font back from the button itself with WM_GETFONT and checks its face and height; a
// negative lfHeight is a character height.
TEST(form, gives_its_controls_tahoma_of_height_minus_11)
{
    forms::form f(name_dialog_args());
    forms::button b(f, {.bounds = {0, 0, 10, 10}, .caption = L"x"});
    auto font = reinterpret_cast<HFONT>(SendMessageW(b.handle(), WM_GETFONT, 0, 0));
    ASSERT_NE(nullptr, font);
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    EXPECT_EQ(-11, lf.lfHeight);
    EXPECT_STREQ(L"Tahoma", lf.lfFaceName);
}

// on_show runs only when a hidden form becomes visible: once on the first show, not on a second
// show of a visible form, and again after SC_CLOSE has hidden it.
TEST(form, runs_on_show_when_it_becomes_visible_and_hides_on_close)
{
    forms::form f(category_form_args(nullptr));
    int shows = 0;
    bool visible_during_on_show = true;
    f.on_show = [&] {
        ++shows;
        visible_during_on_show = f.visible();
    };
    f.show();
    EXPECT_EQ(1, shows);
    EXPECT_FALSE(visible_during_on_show) << "OnShow runs before the window appears";
    EXPECT_TRUE(f.visible());
    f.show();
    EXPECT_EQ(1, shows) << "showing a visible form does not run OnShow again";

    // SendMessageW handles the close command at once; pump_messages then lets any queued follow-up
    // messages run before visibility is checked.
    SendMessageW(f.handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    pump_messages();
    EXPECT_FALSE(f.visible()) << "the close button hides a modeless form";
    f.show();
    EXPECT_EQ(2, shows);
}

// Each row closes a fresh dialog a different way from inside the modal loop. show_modal must
// return the row's result, the host must be disabled during the loop and enabled again after it,
// and the dialog must end hidden. Closing from the title bar returns 2.
TEST(form, show_modal_returns_the_modal_result_of_the_button_pressed)
{
    struct row {
        const char* what;
        std::function<void(name_dialog&, HWND)> act;
        int want;
    };
    const std::vector<row> rows{
        {"OK button", [](name_dialog& d, HWND) { forms::testing::press(d.btn_ok.handle()); }, 1},
        {"Cancel button", [](name_dialog& d, HWND) { forms::testing::press(d.btn_cancel.handle()); }, 2},
        {"title bar close", [](name_dialog&, HWND h) { PostMessageW(h, WM_SYSCOMMAND, SC_CLOSE, 0); }, 2},
        {"set_modal_result", [](name_dialog& d, HWND) { d.set_modal_result(1); }, 1},
    };
    host_window host;
    host.show();
    for (const row& r : rows) {
        name_dialog d;
        int clicks = 0;
        d.btn_ok.on_click = [&] { ++clicks; };
        bool host_enabled_while_modal = true;
        // The callback samples the host's enabled state first, then performs the row's action on
        // the matched dialog.
        modal_driver driver(forms::testing::caption_is(L"frm_add_category"), [&](HWND h) {
            host_enabled_while_modal = IsWindowEnabled(host.handle());
            r.act(d, h);
        });
        EXPECT_EQ(r.want, d.show_modal()) << r.what;
        EXPECT_TRUE(driver.done()) << r.what;
        EXPECT_FALSE(host_enabled_while_modal) << r.what << ": other windows are disabled while modal";
        EXPECT_TRUE(IsWindowEnabled(host.handle())) << r.what << ": and enabled again afterwards";
        EXPECT_FALSE(d.visible()) << r.what;
        // Only the OK row presses btn_ok, so only there must on_click have run, exactly once.
        if (std::string(r.what) == "OK button") {
            EXPECT_EQ(1, clicks) << "OnClick ran before the dialog closed";
        }
    }
}

// Return and Escape are posted to the focused OK button and pumped, and modal_result stays 0, so
// neither key acts as a default or cancel button. The callback then sets 2 itself so that
// show_modal can return.
TEST(form, enter_and_escape_press_no_button)
{
    name_dialog d;
    int state_after_keys = -1;
    modal_driver driver(forms::testing::caption_is(L"frm_add_category"), [&](HWND) {
        SetFocus(d.btn_ok.handle());
        for (WPARAM key : {VK_RETURN, VK_ESCAPE}) {
            PostMessageW(d.btn_ok.handle(), WM_KEYDOWN, key, 0);
            PostMessageW(d.btn_ok.handle(), WM_KEYUP, key, 0);
        }
        pump_messages(100);
        state_after_keys = d.modal_result();
        d.set_modal_result(2);
    });
    EXPECT_EQ(2, d.show_modal());
    EXPECT_EQ(0, state_after_keys) << "neither key set a modal result";
}

// Components handed to own() live as long as the form and are destroyed with it, the last one
// handed over first.
TEST(form, destroys_owned_components_with_itself)
{
    struct tracked : forms::component {
        explicit tracked(std::vector<int>& log, int id) : log(log), id(id) {}
        // Logging the id on destruction makes the destruction order visible.
        ~tracked() override { log.push_back(id); }
        std::vector<int>& log;
        int id;
    };
    std::vector<int> log;
    {
        auto f = std::make_unique<forms::form>(name_dialog_args());
        f->own(std::make_unique<tracked>(log, 1));
        f->own(std::make_unique<tracked>(log, 2));
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ((std::vector<int>{2, 1}), log) << "newest first";
}
