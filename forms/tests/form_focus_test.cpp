// A modeless form gives the focus to its first control in tab order when it is
// shown, and back to the control that had it when it is activated again, so
// keys reach the grid without a click first.
#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>

#include "forms/button.h"
#include "forms/check_box.h"
#include "forms/draw_grid.h"
#include "forms/form.h"
#include "forms/label.h"
#include "forms/panel.h"
#include "forms/testing/modal_driver.h"
#include "host_window.h"

using forms::testing::pump_messages;

namespace {

std::string name_of(HWND h, const forms::form& f, HWND grid, HWND check, HWND open)
{
    if (!h) return "nothing";
    if (h == grid) return "the grid";
    if (h == check) return "the check box";
    if (h == open) return "the open button";
    if (h == f.handle()) return "the form itself";
    return "another window";
}

// The category window's shape: a grid over a bottom panel with a check box
// and two buttons, owned by the host's main window; `before` puts a control
// that must be passed over ahead of the grid in the tab order.
struct category_window {
    explicit category_window(HWND owner, int before)
        : f([owner] {
              forms::form_args a;
              a.owner = owner;
              a.caption = L"focus test";
              a.client_width = 245;
              a.client_height = 200;
              a.left = 80;
              a.top = 80;
              return a;
          }())
    {
        // Tab order is the order of creation.
        if (before == 1) {
            hidden = std::make_unique<forms::check_box>(f, forms::check_box_args{.bounds = {0, 0, 50, 14}, .caption = L"hidden"});
            hidden->set_visible(false);
        } else if (before == 2) {
            disabled = std::make_unique<forms::button>(f, forms::button_args{.bounds = {0, 0, 50, 20}, .caption = L"disabled"});
            disabled->set_enabled(false);
        } else if (before == 3) {
            text = std::make_unique<forms::label>(f, forms::label_args{.bounds = {0, 0, 50, 14}, .caption = L"label"});
        }
        grid = std::make_unique<forms::draw_grid>(
            f, forms::draw_grid_args{.bounds = {0, 0, 245, 176}, .alignment = forms::align::client, .col_count = 3, .row_count = 4});
        bottom = std::make_unique<forms::panel>(f, forms::panel_args{.bounds = {0, 176, 245, 24}, .alignment = forms::align::bottom});
        check = std::make_unique<forms::check_box>(*bottom, forms::check_box_args{.bounds = {7, 6, 150, 14}, .caption = L"auto select"});
        open = std::make_unique<forms::button>(*bottom, forms::button_args{.bounds = {199, 0, 23, 24}, .alignment = forms::align::right, .caption = L"o"});
        grid->on_key_press = [this](wchar_t& key) { typed += key; };
    }
    std::string focus() const { return name_of(GetFocus(), f, grid->handle(), check->handle(), open->handle()); }

    forms::form f;
    std::unique_ptr<forms::check_box> hidden;
    std::unique_ptr<forms::button> disabled;
    std::unique_ptr<forms::label> text;
    std::unique_ptr<forms::draw_grid> grid;
    std::unique_ptr<forms::panel> bottom;
    std::unique_ptr<forms::check_box> check;
    std::unique_ptr<forms::button> open;
    std::wstring typed;
};

// Types characters as the keyboard does: into the thread's input, which the
// message loop turns into WM_CHAR for the window that has the focus.
void type_keys(const std::wstring& text)
{
    for (wchar_t c : text) {
        INPUT in[2]{};
        in[0].type = in[1].type = INPUT_KEYBOARD;
        in[0].ki.wScan = in[1].ki.wScan = c;
        in[0].ki.dwFlags = KEYEVENTF_UNICODE;
        in[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        SendInput(2, in, sizeof(INPUT));
    }
    pump_messages(100);
}

void activate(HWND h)
{
    SetForegroundWindow(h);
    SetActiveWindow(h);
    pump_messages(50);
}

// The host's main window shown and active, then the category window (no
// control ahead of the grid) shown over it.
struct window_over_host {
    window_over_host() : w(shown_and_active(host), 0)
    {
        w.f.show();
        pump_messages(50);
    }
    static HWND shown_and_active(host_window& h)
    {
        h.show();
        activate(h.handle());
        return h.handle();
    }

    host_window host;
    category_window w;
};

}  // namespace

TEST(form_focus, show_gives_the_focus_to_the_first_control_that_can_take_it)
{
    const char* const before[] = {"nothing", "a hidden check box", "a disabled button", "a label"};
    host_window host;
    host.show();
    for (int i = 0; i < 4; ++i) {
        activate(host.handle());
        category_window w(host.handle(), i);
        w.f.show();
        pump_messages(50);
        EXPECT_EQ(w.f.handle(), GetActiveWindow()) << "row " << i << " (" << before[i] << " before the grid)";
        EXPECT_EQ("the grid", w.focus()) << "row " << i << " (" << before[i] << " before the grid)";
    }
}

TEST(form_focus, keys_reach_the_grid_after_show_without_a_click)
{
    window_over_host shown;
    category_window& w = shown.w;
    ASSERT_EQ("the grid", w.focus());
    type_keys(L"ab");
    EXPECT_EQ(L"ab", w.typed) << "keys typed after show reach the grid";

    // The same keys sent straight to whatever has the focus.
    SendMessageW(GetFocus(), WM_CHAR, L'c', 0);
    EXPECT_EQ(L"abc", w.typed);
}

TEST(form_focus, reactivation_gives_the_focus_back_to_the_control_that_had_it)
{
    window_over_host shown;
    host_window& host = shown.host;
    category_window& w = shown.w;
    ASSERT_EQ("the grid", w.focus());

    activate(host.handle());
    EXPECT_EQ(host.handle(), GetActiveWindow());
    EXPECT_NE("the grid", w.focus()) << "another window is active";
    activate(w.f.handle());
    EXPECT_EQ("the grid", w.focus()) << "back on the grid after reactivation";
    type_keys(L"x");
    EXPECT_EQ(L"x", w.typed);

    // The user moves to the check box: that is what comes back next time.
    SetFocus(w.check->handle());
    activate(host.handle());
    activate(w.f.handle());
    EXPECT_EQ("the check box", w.focus());

    // A remembered control that can no longer take the focus gives way to the first one.
    activate(host.handle());
    w.check->set_enabled(false);
    activate(w.f.handle());
    EXPECT_EQ("the grid", w.focus());

    // Hidden and shown again, the form starts on its first control again.
    w.check->set_enabled(true);
    SetFocus(w.check->handle());
    ASSERT_EQ("the check box", w.focus());
    w.f.hide();
    activate(host.handle());
    w.f.show();
    pump_messages(50);
    EXPECT_EQ("the grid", w.focus());
}

TEST(form_focus, showing_a_visible_form_brings_it_forward_with_its_focus)
{
    window_over_host shown;
    host_window& host = shown.host;
    category_window& w = shown.w;
    SetFocus(w.check->handle());
    activate(host.handle());
    w.f.show();  // already visible
    pump_messages(50);
    EXPECT_EQ(w.f.handle(), GetActiveWindow());
    EXPECT_EQ("the check box", w.focus()) << "brought forward, the focus is back where it was";
}
