/*
 * Wraps a system BUTTON window. Without an image list it is a plain push button; with one it is
 * owner-drawn, and on_draw_item paints the frame, the centred image and the focus rectangle.
 * Clicks reach on_command as BN_CLICKED through the parent's reflection. The hint lives in a
 * tooltip window that the button creates only when first needed and destroys itself.
 */
#include "forms/button.h"

#include <commctrl.h>

#include "forms/container.h"
#include "forms/form.h"
#include "forms/image_list.h"
#include "forms/module_handle.h"
#include "forms/safe_call.h"

namespace forms {

button::button(container& parent, const button_args& args)
    : control(parent, args.bounds, args.alignment),
      images_(args.images),
      image_index_(args.image_index),
      modal_result_(args.modal_result)
{
    const bounds& b = args.bounds;
    // BS_OWNERDRAW makes the parent receive WM_DRAWITEM, which the container hands on to
    // on_draw_item.
    DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (images_ ? BS_OWNERDRAW : BS_PUSHBUTTON);
    create_system(L"BUTTON", 0, style, args.caption, b.left, b.top, b.width, b.height, parent.container_handle(),
                  reinterpret_cast<HMENU>(static_cast<INT_PTR>(id())));
    if (!args.enabled) set_enabled(false);
    attach();
    // Called once the window exists, since set_hint only stores the text while handle() is null.
    set_hint(args.hint);
}

button::~button()
{
    if (tooltip_ && IsWindow(tooltip_)) DestroyWindow(tooltip_);
}

void button::set_caption(const std::wstring& caption) { SetWindowTextW(handle(), caption.c_str()); }

void button::set_hint(const std::wstring& hint)
{
    hint_ = hint;
    if (!handle()) return;
    TOOLINFOW tool{};
    tool.cbSize = TTTOOLINFOW_V2_SIZE;
    // TTF_IDISHWND makes uId the button's own handle, and TTF_SUBCLASS lets the tooltip watch the
    // button's mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = GetParent(handle());
    tool.uId = reinterpret_cast<UINT_PTR>(handle());
    tool.lpszText = hint_.data();
    if (!tooltip_) {
        // An empty hint creates no tooltip; once a tooltip exists, an empty hint only replaces its
        // text.
        if (hint_.empty()) return;
        INITCOMMONCONTROLSEX icc{sizeof icc, ICC_WIN95_CLASSES};
        InitCommonControlsEx(&icc);
        tooltip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetAncestor(handle(), GA_ROOT), nullptr,
                                   this_module(), nullptr);
        if (!tooltip_) return;
        SendMessageW(tooltip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    } else {
        SendMessageW(tooltip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
    }
}

void button::click() noexcept { SendMessageW(handle(), BM_CLICK, 0, 0); }

void button::on_command(WORD code)
{
    if (code != BN_CLICKED) return;
    // The modal result is set before on_click runs, so a click handler already sees it on the
    // form.
    if (modal_result_ != 0)
        if (form* f = parent().owning_form()) f->set_modal_result(modal_result_);
    raise(on_click);
}

void button::on_draw_item(DRAWITEMSTRUCT& item)
{
    RECT r = item.rcItem;
    bool pushed = item.itemState & ODS_SELECTED;
    DrawFrameControl(item.hDC, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (pushed ? DFCS_PUSHED : 0));
    if (images_) {
        // Centres the image and shifts it one pixel right and down while pressed. For example, a
        // 23x24 button with 16x16 images gives x = (0+23-16)/2 = 3 and y = (0+24-16)/2 = 4, or 4
        // and 5 when pushed.
        int x = (r.left + r.right - images_->width()) / 2 + (pushed ? 1 : 0);
        int y = (r.top + r.bottom - images_->height()) / 2 + (pushed ? 1 : 0);
        images_->draw(item.hDC, x, y, image_index_);
    }
    if (item.itemState & ODS_FOCUS) {
        RECT f = r;
        InflateRect(&f, -3, -3);
        DrawFocusRect(item.hDC, &f);
    }
}

}  // namespace forms
