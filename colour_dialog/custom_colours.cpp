/*
 * Converts between custom colours held as 32-bit AARRGGBB values and their text form, one line per
 * colour. Reading trims spaces and tabs, skips any line that is not exactly eight hexadecimal
 * digits, and stops once max_custom_colours colours are taken. Writing emits uppercase,
 * zero-padded digits, which read back as the same values.
 */
#include "colour_dialog/custom_colours.h"

#include <cwchar>

namespace colour_dialog {

namespace {
bool parse(const std::wstring& line, std::uint32_t& colour)
{
    size_t first = line.find_first_not_of(L" \t");
    size_t last = line.find_last_not_of(L" \t");
    // A blank or whitespace-only line gives npos. Otherwise the trimmed span must hold exactly
    // eight characters; for example, "  ff00aaBB " trims to eight.
    if (first == std::wstring::npos || last - first + 1 != 8) return false;
    std::uint32_t value = 0;
    for (size_t i = first; i <= last; ++i) {
        wchar_t c = line[i];
        unsigned digit;
        if (c >= L'0' && c <= L'9')
            digit = static_cast<unsigned>(c - L'0');
        else if (c >= L'A' && c <= L'F')
            digit = static_cast<unsigned>(c - L'A' + 10);
        else if (c >= L'a' && c <= L'f')
            digit = static_cast<unsigned>(c - L'a' + 10);
        else
            return false;
        // Eight digits of four bits each fill exactly 32 bits, so the shift never drops a digit.
        value = (value << 4) | digit;
    }
    // colour is written only on success and is left untouched when a line is rejected.
    colour = value;
    return true;
}
}  // namespace

std::vector<std::uint32_t> read_custom_colours(const std::vector<std::wstring>& lines)
{
    std::vector<std::uint32_t> colours;
    for (const std::wstring& line : lines) {
        // Once sixteen colours are taken, later lines are not examined at all.
        if (colours.size() == max_custom_colours) break;
        std::uint32_t c;
        if (parse(line, c)) colours.push_back(c);
    }
    return colours;
}

std::vector<std::wstring> write_custom_colours(const std::vector<std::uint32_t>& colours)
{
    std::vector<std::wstring> lines;
    for (std::uint32_t c : colours) {
        wchar_t buffer[16];
        // "%08X" pads with zeros, so 0x00FFFFFF becomes "00FFFFFF"; eight digits and the
        // terminator fit in the buffer of 16.
        std::swprintf(buffer, 16, L"%08X", static_cast<unsigned>(c));
        lines.emplace_back(buffer);
    }
    return lines;
}

}  // namespace colour_dialog
