/*
 * Answers the modal windows of this thread from a queue of armed answers. A thread timer calls
 * on_tick, which lists the shown windows, classifies each one not yet handled, and lets handle
 * match it against the front answer, work its controls, write a record line and note errors. The
 * timer callback and the message hook are static, so the registries timers() and watchers() lead
 * them back to the live instance. A pop-up menu is worked one key per tick through menu_ and
 * step_menu. A window stays in handled_ until it is hidden or destroyed, so each showing is
 * answered once.
 */
#include "dialog_answers.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "colour_dialog/colour_dialog.h"
#include "host/api/host_text_file.h"
#include "window_commands.h"

namespace host {
namespace {

// The timer period; step_menu sends at most one key per tick.
constexpr UINT tick_ms = 30;
constexpr int file_name_combo = 0x47C;  // cmb13 of the Explorer-style file dialogs
constexpr int file_name_edit = 0x480;   // edt1 of the older ones
constexpr int message_text = 0xFFFF;    // the text of a message box

// A thread timer callback gets only the timer id, so this map leads from the id back to the
// instance.
std::map<UINT_PTR, DialogAnswers*>& timers() {
  static std::map<UINT_PTR, DialogAnswers*> all;
  return all;
}

// The hook procedure gets no instance either; every live instance is listed here so that each one
// forgets a window that is hidden.
std::vector<DialogAnswers*>& watchers() {
  static std::vector<DialogAnswers*> all;
  return all;
}

enum class Seen { none, menu, open, save, colour, name, message, other };

const char* seen_name(Seen s) {
  switch (s) {
    case Seen::menu: return "pop-up menu";
    case Seen::open: return "open dialog";
    case Seen::save: return "save dialog";
    case Seen::colour: return "colour dialog";
    case Seen::name: return "name dialog";
    case Seen::message: return "message box";
    default: return "modal window";
  }
}

// Seen::other maps to message here, but handle never gives an answer to an other window.
Answer::Kind answer_for(Seen s) {
  switch (s) {
    case Seen::menu: return Answer::menu;
    case Seen::open: return Answer::open;
    case Seen::save: return Answer::save;
    case Seen::colour: return Answer::colour;
    case Seen::name: return Answer::name;
    default: return Answer::message;
  }
}

// Removes mnemonic markers so that "&Save" compares as "Save".
std::wstring without_ampersands(std::wstring text) {
  text.erase(std::remove(text.begin(), text.end(), L'&'), text.end());
  return text;
}

bool is_push_button(HWND window) {
  if (_wcsicmp(window_class(window).c_str(), L"BUTTON") != 0) return false;
  const LONG_PTR type = GetWindowLongPtrW(window, GWL_STYLE) & BS_TYPEMASK;
  return type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || type == BS_OWNERDRAW;
}

// The order of checks matters. "#32768" is the menu class. A "#32770" dialog with a file-name
// field is a save dialog when its OK button or its caption begins with "Save", and an open dialog
// otherwise; any other "#32770" dialog counts as a message box. After that come the colour dialog,
// found by three of its controls, and then any window with a combo box child, which counts as a
// name dialog.
Seen classify(HWND window) {
  const std::wstring cls = window_class(window);
  if (cls == L"#32768") return Seen::menu;
  if (cls == L"#32770") {
    if (GetDlgItem(window, file_name_combo) || GetDlgItem(window, file_name_edit)) {
      const std::wstring ok = without_ampersands(window_caption(GetDlgItem(window, IDOK)));
      const std::wstring caption = window_caption(window);
      return ok.rfind(L"Save", 0) == 0 || caption.rfind(L"Save", 0) == 0 ? Seen::save : Seen::open;
    }
    return Seen::message;
  }
  namespace id = colour_dialog::control_id;
  if (GetDlgItem(window, id::basic) && GetDlgItem(window, id::alpha) && GetDlgItem(window, id::ok)) return Seen::colour;
  if (child_of_class(window, L"COMBOBOX")) return Seen::name;
  return Seen::other;
}

// Returns "-" when the window has no owner.
std::string owner_of(HWND window) {
  HWND owner = GetWindow(window, GW_OWNER);
  return owner ? quoted(window_caption(owner)) : std::string("-");
}

// Gives, for example, "0xFF336699"; the 16-byte buffer holds the 10 characters and the terminator.
std::string hex8(std::uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%08X", static_cast<unsigned>(v));
  return b;
}

void click(HWND button) {
  if (button) SendMessageW(button, BM_CLICK, 0, 0);
}

struct Candidates {
  std::vector<HWND> windows;
};

// The shown windows of the thread, less the helpers that come and go with
// controls (tool tips, a combo box's list, the input method's window).
BOOL CALLBACK collect(HWND window, LPARAM data) {
  if (!IsWindowVisible(window)) return TRUE;
  const std::wstring cls = window_class(window);
  if (cls == TOOLTIPS_CLASSW || _wcsicmp(cls.c_str(), L"ComboLBox") == 0 || cls == L"IME") return TRUE;
  reinterpret_cast<Candidates*>(data)->windows.push_back(window);
  return TRUE;
}

// Closes a modal window that nobody answers: a menu ends, a dialog is
// cancelled, anything else gets the close box.
void close_unanswered(HWND window, Seen seen) {
  if (seen == Seen::menu) {
    EndMenu();
  } else if (window_class(window) == L"#32770") {
    // The command is posted rather than sent, so the dialog ends after this tick returns. IDOK is
    // used when the dialog has no Cancel control.
    PostMessageW(window, WM_COMMAND, GetDlgItem(window, IDCANCEL) ? IDCANCEL : IDOK, 0);
  } else {
    PostMessageW(window, WM_CLOSE, 0, 0);
  }
}

}  // namespace

const char* kind_name(Answer::Kind kind) {
  switch (kind) {
    case Answer::open: return "open";
    case Answer::save: return "save";
    case Answer::colour: return "colour";
    case Answer::name: return "name";
    case Answer::message: return "message";
    case Answer::menu: return "menu";
  }
  return "?";
}

// SetTimer with no window and id 0 returns a fresh id, which becomes the key in timers(). A failed
// timer (id 0) is not registered. The hook covers this thread only.
DialogAnswers::DialogAnswers(HWND main_window, DWORD limit_ms) : main_(main_window), limit_(limit_ms) {
  timer_ = SetTimer(nullptr, 0, tick_ms, &DialogAnswers::tick);
  if (timer_) timers()[timer_] = this;
  hook_ = SetWindowsHookExW(WH_CALLWNDPROC, &DialogAnswers::watch_messages, nullptr, GetCurrentThreadId());
  watchers().push_back(this);
}

// Removes the instance from both registries, so neither callback can reach it after it is
// destroyed.
DialogAnswers::~DialogAnswers() {
  if (timer_) {
    KillTimer(nullptr, timer_);
    timers().erase(timer_);
  }
  if (hook_) UnhookWindowsHookEx(hook_);
  auto& all = watchers();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

LRESULT CALLBACK DialogAnswers::watch_messages(int code, WPARAM wp, LPARAM lp) {
  if (code == HC_ACTION) {
    const auto* m = reinterpret_cast<const CWPSTRUCT*>(lp);
    // A window counts as hidden when it gets WM_SHOWWINDOW with wParam false, when it is
    // destroyed, or when a position change carries SWP_HIDEWINDOW.
    const bool hidden = (m->message == WM_SHOWWINDOW && !m->wParam) || m->message == WM_DESTROY ||
                        (m->message == WM_WINDOWPOSCHANGED &&
                         (reinterpret_cast<const WINDOWPOS*>(m->lParam)->flags & SWP_HIDEWINDOW));
    if (hidden)
      for (DialogAnswers* w : watchers()) w->forget(m->hwnd);
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

void DialogAnswers::forget(HWND window) {
  handled_.erase(std::remove(handled_.begin(), handled_.end(), window), handled_.end());
}

std::vector<std::string> DialogAnswers::take_errors() {
  std::vector<std::string> out;
  // The swap leaves errors_ empty, so each error is handed out once.
  out.swap(errors_);
  return out;
}

void DialogAnswers::error(const std::string& text) { errors_.push_back(text); }

void CALLBACK DialogAnswers::tick(HWND, UINT, UINT_PTR id, DWORD) {
  const auto it = timers().find(id);
  // An id that is not in the map belongs to no live instance and is ignored.
  if (it == timers().end()) return;
  // An exception is turned into an error line instead of leaving the timer callback.
  try {
    it->second->on_tick();
  } catch (...) {
    it->second->error("an error while answering a modal window");
  }
}

void DialogAnswers::on_tick() {
  // Windows answered earlier that are gone no longer count.
  handled_.erase(std::remove_if(handled_.begin(), handled_.end(),
                                [](HWND w) { return !IsWindow(w) || !IsWindowVisible(w); }),
                 handled_.end());
  if (menu_.window && (!IsWindow(menu_.window) || !IsWindowVisible(menu_.window))) menu_ = MenuWork{};

  Candidates found;
  EnumThreadWindows(GetCurrentThreadId(), collect, reinterpret_cast<LPARAM>(&found));
  // The loop starts out modal when the main window is disabled.
  bool modal = main_ && IsWindow(main_) && !IsWindowEnabled(main_);
  for (HWND window : found.windows) {
    // The main window and windows already answered are skipped, so each showing is handled once.
    if (window == main_ || std::find(handled_.begin(), handled_.end(), window) != handled_.end()) continue;
    handle(window, found.windows);
  }
  // A menu taken up by handle in this same pass gets its first step right away.
  if (menu_.window) step_menu();
  // A handled window that is still shown, or a menu still being worked, also counts as a modal
  // stretch.
  if (!handled_.empty() || menu_.window) modal = true;

  // A modal loop that nothing ends: close what is open and say so.
  if (!modal) {
    modal_since_ = 0;
    return;
  }
  const DWORD now = GetTickCount();
  // Zero means that no stretch is running, so a tick count of exactly 0 is stored as 1.
  if (!modal_since_) modal_since_ = now ? now : 1;
  // Unsigned subtraction survives the tick count wrapping: a start of 0xFFFFFF00 and a now of
  // 0x100 give 0x200 ms.
  if (now - modal_since_ < limit_) return;
  modal_since_ = 0;
  error("a modal window stayed open for more than " + std::to_string(limit_) + " ms; it was closed");
  // Past the limit the open menu is ended, every handled window gets WM_CLOSE, and so does the
  // active window unless it is the main window.
  EndMenu();
  for (HWND w : handled_)
    if (IsWindow(w)) PostMessageW(w, WM_CLOSE, 0, 0);
  if (HWND active = GetActiveWindow(); active && active != main_) PostMessageW(active, WM_CLOSE, 0, 0);
}

void DialogAnswers::handle(HWND window, const std::vector<HWND>& shown) {
  const Seen seen = classify(window);
  // A form of the form layer counts only while it runs modally: it is enabled
  // and every other shown window of the thread is disabled (the form layer's
  // modal loop disables them all). So a plug-in's own windows are left alone,
  // also while a file dialog owned by the main window has disabled that.
  if (seen == Seen::other || seen == Seen::name) {
    if (!IsWindowEnabled(window)) return;
    for (HWND other : shown) {
      // Windows owned by the form itself do not disqualify it.
      if (other == window || !IsWindowEnabled(other) || GetWindow(other, GW_OWNER) == window) continue;
      return;
    }
  }
  // The window is recorded before it is answered, so a window that is closed with an error is not
  // taken up again on later ticks.
  handled_.push_back(window);
  const std::wstring caption = window_caption(window);
  // On a mismatch the front answer stays armed for the window it was meant for.
  if (armed_.empty() || armed_.front().kind != answer_for(seen) || seen == Seen::other) {
    std::string text = std::string("a ") + seen_name(seen);
    if (seen != Seen::menu) text += " \"" + utf8(caption) + "\"";
    text += armed_.empty() ? " appeared with no answer armed"
                           : std::string(" appeared, but the next answer is for ") + kind_name(armed_.front().kind);
    error(text + "; it was closed");
    close_unanswered(window, seen);
    return;
  }
  const Answer answer = armed_.front();
  armed_.pop_front();
  // Records are numbered from 1, in the order the windows were answered.
  const std::string n = std::to_string(++answered_);

  switch (seen) {
    case Seen::open:
    case Seen::save: {
      HWND field = GetDlgItem(window, file_name_combo);
      if (!field) field = GetDlgItem(window, file_name_edit);
      wchar_t folder[MAX_PATH * 2] = L"";
      // The folder buffer stays empty if the dialog does not fill it.
      SendMessageW(window, CDM_GETFOLDERPATH, std::size(folder), reinterpret_cast<LPARAM>(folder));
      std::string record = n + " " + kind_name(answer.kind) + " " + (answer.cancel ? "cancel" : quoted(answer.text));
      record += " offered=" + quoted(window_caption(field)) + " folder=" + quoted(folder) + " owner=" + owner_of(window);
      records_.push_back(record);
      if (answer.cancel) {
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
      } else {
        // The text goes into the field before IDOK is posted, so the dialog reads it when it
        // handles the command.
        SetWindowTextW(field, answer.text.c_str());
        PostMessageW(window, WM_COMMAND, IDOK, 0);
      }
      break;
    }
    case Seen::colour: {
      namespace id = colour_dialog::control_id;
      // "Define custom colour" is clicked only when it is present and enabled, and before the
      // channel fields are read.
      HWND define = GetDlgItem(window, id::define_custom);
      if (define && IsWindowEnabled(define)) click(define);
      auto channel = [&](int control) {
        // Takes the field's text as a number clamped to 0..255: "300" gives 255, and text that is
        // not a number gives 0.
        return static_cast<std::uint32_t>(std::clamp(_wtoi(window_caption(GetDlgItem(window, control)).c_str()), 0, 255));
      };
      const std::uint32_t opened =
          channel(id::alpha) << 24 | channel(id::red) << 16 | channel(id::green) << 8 | channel(id::blue);
      records_.push_back(n + " colour " + (answer.cancel ? std::string("cancel") : hex8(answer.argb)) +
                         " opened=" + hex8(opened) + " owner=" + owner_of(window));
      if (answer.cancel) {
        click(GetDlgItem(window, id::cancel));
        break;
      }
      const std::pair<int, int> channels[] = {{id::red, 16}, {id::green, 8}, {id::blue, 0}, {id::alpha, 24}};
      // Each field gets its byte in decimal; 0x80FF0000 writes red "255", green "0", blue "0" and
      // alpha "128".
      for (const auto& [control, shift] : channels)
        SetWindowTextW(GetDlgItem(window, control), std::to_wstring((answer.argb >> shift) & 0xFF).c_str());
      click(GetDlgItem(window, id::ok));
      break;
    }
    case Seen::name: {
      HWND combo = child_of_class(window, L"COMBOBOX");
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      // The combo box's edit field, or null when GetComboBoxInfo fails.
      HWND edit = GetComboBoxInfo(combo, &info) ? info.hwndItem : nullptr;
      std::vector<HWND> buttons;
      // Push buttons are collected in child order; the first is taken as OK and the second as
      // Cancel.
      for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
        if (is_push_button(c)) buttons.push_back(c);
      const std::wstring opened = window_caption(combo);
      if (edit) {
        // Selecting everything first makes the typed characters replace the old text, and an empty
        // answer clears it. The characters are sent one by one as WM_CHAR, with a repeat count of
        // 1.
        SendMessageW(edit, EM_SETSEL, 0, -1);
        if (answer.text.empty())
          SendMessageW(edit, WM_CLEAR, 0, 0);
        else
          for (wchar_t c : answer.text) SendMessageW(edit, WM_CHAR, c, 1);
      }
      HWND ok = buttons.size() > 0 ? buttons[0] : nullptr;
      HWND cancel = buttons.size() > 1 ? buttons[1] : nullptr;
      const bool ok_enabled = ok && IsWindowEnabled(ok);
      // When OK is disabled, Cancel is pressed instead, and the record shows both facts.
      const bool press_ok = answer.press_ok && ok_enabled;
      std::string record = n + " name " + quoted(answer.text) + " caption=" + quoted(caption);
      record += " opened=" + quoted(opened) + " box=" + quoted(window_caption(combo));
      record += std::string(" ok_enabled=") + (ok_enabled ? "yes" : "no") + " pressed=" + (press_ok ? "ok" : "cancel");
      records_.push_back(record + " owner=" + owner_of(window));
      if (!ok || !cancel) {
        error("the name dialog \"" + utf8(caption) + "\" lacks its OK and Cancel buttons; it was closed");
        PostMessageW(window, WM_CLOSE, 0, 0);
      } else {
        click(press_ok ? ok : cancel);
      }
      break;
    }
    case Seen::message: {
      // The text comes from the control with id 0xFFFF; when that is empty, the first non-icon
      // static control supplies it.
      std::wstring text = window_caption(GetDlgItem(window, message_text));
      std::string icon = "none";
      for (HWND c = GetWindow(window, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        if (_wcsicmp(window_class(c).c_str(), L"STATIC") != 0) continue;
        const LONG_PTR type = GetWindowLongPtrW(c, GWL_STYLE) & SS_TYPEMASK;
        if (type == SS_ICON) {
          if (!IsWindowVisible(c)) continue;
          const auto shown = reinterpret_cast<HICON>(SendMessageW(c, STM_GETICON, 0, 0));
          if (!shown) continue;
          icon = "other";
          const std::pair<LPCWSTR, const char*> icons[] = {{IDI_HAND, "error"},
                                                           {IDI_EXCLAMATION, "warning"},
                                                           {IDI_ASTERISK, "information"},
                                                           {IDI_QUESTION, "question"}};
          // The shown icon handle is compared with the shared system icons; if it matches none of
          // them, it stays "other".
          for (const auto& [resource, name] : icons)
            if (LoadIconW(nullptr, resource) == shown) icon = name;
        } else if (text.empty()) {
          text = window_caption(c);
        }
      }
      records_.push_back(n + " message caption=" + quoted(caption) + " text=" + quoted(text) + " icon=" + icon +
                         " owner=" + owner_of(window));
      // A box without an IDOK control is closed through close_unanswered.
      if (HWND ok = GetDlgItem(window, IDOK)) {
        click(ok);
      } else {
        error("the message box \"" + utf8(caption) + "\" has no OK button; it was closed");
        close_unanswered(window, seen);
      }
      break;
    }
    case Seen::menu: {
      const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
      const int count = menu ? GetMenuItemCount(menu) : 0;
      std::vector<std::string> items;
      int target = -1;
      bool target_enabled = false;
      for (int i = 0; i < count; ++i) {
        // Separators are recorded as "item -" and are never a target.
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        if (state & MF_SEPARATOR) {
          items.push_back(n + " item -");
          continue;
        }
        wchar_t text[512] = L"";
        GetMenuStringW(menu, static_cast<UINT>(i), text, 512, MF_BYPOSITION);
        const bool enabled = !(state & (MF_GRAYED | MF_DISABLED));
        items.push_back(n + " item " + quoted(text) + " enabled=" + (enabled ? "yes" : "no"));
        // The caption is compared exactly, ampersands included, and the first matching item wins.
        if (target < 0 && !answer.cancel && answer.text == text) {
          target = i;
          target_enabled = enabled;
        }
      }
      records_.push_back(n + " menu " + (answer.cancel ? std::string("cancel") : quoted(answer.text)));
      records_.insert(records_.end(), items.begin(), items.end());
      if (!answer.cancel && target < 0) error("the pop-up menu has no item \"" + utf8(answer.text) + "\"; it was closed");
      if (!answer.cancel && target >= 0 && !target_enabled)
        error("the menu item \"" + utf8(answer.text) + "\" is disabled; the menu was closed");
      // A cancel answer, a missing item or a disabled item leaves target at -1, so step_menu
      // closes the menu with Escape.
      menu_ = MenuWork{window, target_enabled ? target : -1, 0, false};
      break;
    }
    default:
      break;
  }
}

// One step through the open menu per tick: Down until the wanted item is
// highlighted, then Enter; or Escape to close it.
bool DialogAnswers::step_menu() {
  HWND window = menu_.window;
  const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
  const int count = menu ? GetMenuItemCount(menu) : 0;
  // The step budget is 2 * count + 8, so a five-item menu gets 18 ticks. After that the menu is
  // ended, and it is noted as an error only when an item was wanted.
  if (++menu_.steps > 2 * count + 8) {
    EndMenu();
    if (menu_.target >= 0) error("the pop-up menu did not take the keys; it was closed");
    menu_ = MenuWork{};
    return false;
  }
  if (menu_.target < 0) {
    // Escape is sent on the first step; from the fifth step on, EndMenu is called on each tick
    // while the menu stays open.
    if (menu_.steps == 1) PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, key_lparam(VK_ESCAPE));
    else if (menu_.steps > 4) EndMenu();
    return true;
  }
  // After Enter, the code waits for the menu to vanish, which on_tick notices, or for the step
  // budget to run out.
  if (menu_.sent_enter) return true;
  const UINT state = GetMenuState(menu, static_cast<UINT>(menu_.target), MF_BYPOSITION);
  // The highlight is read again after each single Down key until the wanted item is lit.
  if (state & MF_HILITE) {
    PostMessageW(window, WM_KEYDOWN, VK_RETURN, key_lparam(VK_RETURN));
    menu_.sent_enter = true;
  } else {
    PostMessageW(window, WM_KEYDOWN, VK_DOWN, key_lparam(VK_DOWN));
  }
  return true;
}

}  // namespace host
