/*
 * Holds the six replaceable dialog texts in one process-wide array, built from the defaults on
 * first use. set_text and text both reach a slot through index, and reset_texts copies the
 * defaults back over every slot.
 */
#include "colour_dialog/dialog_texts.h"

#include <array>

namespace colour_dialog {

namespace {
constexpr std::array<const wchar_t*, 6> defaults{
    L"Cancel", L"Define Custom Colors >>", L"Add to Custom Colors", L"Basic colors:", L"Custom colors:", L"Color",
};

std::array<std::wstring, 6>& texts()
{
    // Being a function-local static, the array is filled from defaults on the first call.
    static std::array<std::wstring, 6> current{defaults[0], defaults[1], defaults[2],
                                               defaults[3], defaults[4], defaults[5]};
    return current;
}

size_t index(text_id id)
{
    size_t i = static_cast<size_t>(id);
    // An id outside the six maps to slot 0, the cancel text.
    return i < defaults.size() ? i : 0;
}
}  // namespace

void set_text(text_id id, std::wstring text) { texts()[index(id)] = std::move(text); }
std::wstring text(text_id id) { return texts()[index(id)]; }

void reset_texts()
{
    for (size_t i = 0; i < defaults.size(); ++i) texts()[i] = defaults[i];
}

}  // namespace colour_dialog
