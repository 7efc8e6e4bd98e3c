#pragma once
#include <windows.h>

#include <string>

#include "forms/component.h"

namespace forms {

// Stands in for the open and save file dialogs with their default options: the
// read-only box hidden, the dialog resizable, no prompt before replacing a
// file, no default extension, no title of its own. The filter has the form
// "description|pattern|description|pattern". After a confirmed Execute,
// file_name holds the chosen path; a cancelled one changes nothing.
class file_dialog : public component {
public:
    std::wstring initial_dir;
    std::wstring file_name;
    std::wstring filter;
    int filter_index = 1;  // 1 for the first filter

    // Shows the dialog modally over parent; true when the user confirmed.
    bool execute(HWND parent);

protected:
    explicit file_dialog(bool save) : save_(save) {}

private:
    bool save_;
};

class open_dialog final : public file_dialog {
public:
    open_dialog() : file_dialog(false) {}
};

class save_dialog final : public file_dialog {
public:
    save_dialog() : file_dialog(true) {}
};

// "a|b|c|d" -> "a\0b\0c\0d\0\0", the form the common dialogs read.
std::wstring filter_for_dialog(const std::wstring& filter);

}  // namespace forms
