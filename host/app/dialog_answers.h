#pragma once
// Answers to the modal windows a plug-in opens, given before the command that
// opens them, so that scripts and tests drive dialogs without a person. While
// a `DialogAnswers` lives, a thread timer (which every modal loop dispatches)
// looks for a modal window of this thread and answers it with the first armed
// answer, working the window's real controls as a user would:
//
//   open, save   the common file dialogs: the path typed into the file-name
//                field and Open / Save pressed, or Cancel
//   colour       our colour dialog: "define custom colour", the four channel
//                fields typed, OK pressed; or Cancel
//   name         a form-layer dialog with a name box (combo box) and two
//                buttons, OK first: the text typed into the box character by
//                character (replacing what it showed), then OK or Cancel. OK
//                is only pressed when it is enabled; otherwise Cancel is, as a
//                user would give up. Whether OK was enabled is recorded.
//   message      a message box: OK pressed; its caption, text, icon and owner
//                window recorded
//   menu         a pop-up menu: the item with this caption picked with the
//                arrow keys and Enter, or the menu closed with Escape; the
//                items and their states recorded
//
// Answers are used in the order they were armed. A modal window that shows
// up with no answer armed, or with an answer for another kind of window, is
// closed (Cancel, or the close box) and noted as an error; so is a modal
// window that stays open past the time limit. Nothing waits forever.
//
// One DialogAnswers at a time on a thread: two would race for each window.

#include <windows.h>

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace host {

struct Answer {
  enum Kind { open, save, colour, name, message, menu };
  Kind kind = open;
  bool cancel = false;
  std::wstring text;         // open, save: the path; name: the text to type; menu: the item's caption
  std::uint32_t argb = 0;    // colour: 0xAARRGGBB
  bool press_ok = true;      // name: OK (true) or Cancel
};

const char* kind_name(Answer::Kind kind);

class DialogAnswers {
 public:
  // `main_window` (may be null): the window a modal loop disables; with it a
  // window of an unknown kind counts as modal when that window is disabled.
  explicit DialogAnswers(HWND main_window = nullptr, DWORD limit_ms = 30000);
  ~DialogAnswers();
  DialogAnswers(const DialogAnswers&) = delete;
  DialogAnswers& operator=(const DialogAnswers&) = delete;

  void arm(const Answer& answer) { armed_.push_back(answer); }
  // Before every armed answer: for the window the very next command opens
  // (the menu of a `menu` command), ahead of answers for what its item opens.
  void arm_first(const Answer& answer) { armed_.push_front(answer); }
  const std::deque<Answer>& armed() const { return armed_; }
  void disarm() { armed_.clear(); }

  // One text per answered window, in order (the dump's `answer` lines):
  // "<n> <kind> <details>", followed by "<n> item ..." texts for a menu.
  const std::vector<std::string>& records() const { return records_; }
  // The errors noted since the last call (modal windows without an answer,
  // a menu item that is missing or disabled, a command past the time limit).
  std::vector<std::string> take_errors();

 private:
  static void CALLBACK tick(HWND, UINT, UINT_PTR id, DWORD);
  static LRESULT CALLBACK watch_messages(int code, WPARAM wp, LPARAM lp);
  void forget(HWND window);
  void on_tick();
  void handle(HWND window, const std::vector<HWND>& shown);
  bool step_menu();
  void error(const std::string& text);

  HWND main_;
  DWORD limit_;
  DWORD modal_since_ = 0;  // when the current modal stretch began; 0: none
  UINT_PTR timer_ = 0;
  HHOOK hook_ = nullptr;  // sees a window hidden, so that its next showing is answered anew
  std::deque<Answer> armed_;
  std::vector<std::string> records_;
  std::vector<std::string> errors_;
  std::vector<HWND> handled_;
  int answered_ = 0;

  // A menu being worked through across ticks.
  struct MenuWork {
    HWND window = nullptr;
    int target = -1;  // position of the wanted item; -1: close the menu
    int steps = 0;
    bool sent_enter = false;
  } menu_;
};

}  // namespace host
