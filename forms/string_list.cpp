/*
 * Converts between file bytes and lines of text, and does the file reading and writing for
 * string_list. Loading reads the whole file and only then decodes it, so a failure leaves the
 * lines untouched. Saving encodes everything before the file is created, so an encoding error
 * never truncates an existing file.
 */
#include "forms/string_list.h"

#include <windows.h>

#include <algorithm>
#include <climits>

namespace forms {

namespace {

std::wstring widen(std::string_view bytes, UINT code_page)
{
    if (bytes.empty()) return {};
    // MultiByteToWideChar takes an int length, so larger input is refused before the cast.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) throw file_error("file too large");
    // The first call, with no buffer, returns the needed length; the second fills a string of
    // exactly that size.
    int n = MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    if (n <= 0) throw file_error("text cannot be decoded");
    std::wstring text(static_cast<size_t>(n), L'\0');
    MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), text.data(), n);
    return text;
}

std::wstring utf16(std::string_view bytes, bool big_endian)
{
    // Halving the size drops an odd trailing byte. Example: big-endian bytes 00 41 give lo 0x41
    // and hi 0x00, so L'A'.
    std::wstring text(bytes.size() / 2, L'\0');
    for (size_t i = 0; i < text.size(); ++i) {
        auto lo = static_cast<unsigned char>(bytes[2 * i + (big_endian ? 1 : 0)]);
        auto hi = static_cast<unsigned char>(bytes[2 * i + (big_endian ? 0 : 1)]);
        text[i] = static_cast<wchar_t>(lo | (hi << 8));
    }
    return text;
}

bool starts_with(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

}  // namespace

std::vector<std::wstring> decode_lines(std::string_view bytes)
{
    std::wstring text;
    if (starts_with(bytes, "\xEF\xBB\xBF"))
        text = widen(bytes.substr(3), CP_UTF8);
    else if (starts_with(bytes, "\xFF\xFE"))
        text = utf16(bytes.substr(2), false);
    else if (starts_with(bytes, "\xFE\xFF"))
        text = utf16(bytes.substr(2), true);
    else
        text = widen(bytes, GetACP());

    // Text after the first NUL is discarded, whichever encoding it came from.
    if (size_t nul = text.find(L'\0'); nul != std::wstring::npos) text.resize(nul);

    std::vector<std::wstring> lines;
    size_t start = 0, i = 0;
    while (i < text.size()) {
        wchar_t c = text[i];
        if (c == L'\r' || c == L'\n') {
            lines.emplace_back(text, start, i - start);
            // CR LF counts as one line end, and a lone CR or LF ends a line too. Example:
            // "a\r\nb\n" gives the lines a and b, with nothing after the final LF.
            i += (c == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n') ? 2 : 1;
            start = i;
        } else {
            ++i;
        }
    }
    // Only unterminated trailing text adds a line, so a final line end makes no empty line.
    if (start < text.size()) lines.emplace_back(text, start, text.size() - start);
    return lines;
}

std::string encode_lines(const std::vector<std::wstring>& lines)
{
    std::wstring text;
    for (const std::wstring& line : lines) {
        text += line;
        text += L"\r\n";
    }
    std::string bytes;
    // The UTF-8 mark is written even for an empty list, because the function returns just below
    // with it already in place.
    if (GetACP() == CP_UTF8) bytes = "\xEF\xBB\xBF";
    if (text.empty()) return bytes;
    // This bound keeps the length passed as int, and the converted byte count, within int range.
    if (text.size() > static_cast<size_t>(INT_MAX / 4)) throw file_error("text too large");
    int n = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    if (n <= 0) throw file_error("text cannot be encoded");
    // The converted text goes after the byte-order mark when one was added.
    size_t head = bytes.size();
    bytes.resize(head + static_cast<size_t>(n));
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), bytes.data() + head, n, nullptr,
                        nullptr);
    return bytes;
}

void string_list::load_from_file(const std::wstring& path)
{
    // Another program may hold the file open, for writing too (a spreadsheet
    // that shows it does): what is on disk is read all the same.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw file_error("cannot open file");
    std::string bytes;
    // Reads 64 KiB at a time until ReadFile reports zero bytes, which is the end of the file.
    char buffer[65536];
    bool ok = true;
    for (;;) {
        DWORD got = 0;
        if (!ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
            ok = false;
            break;
        }
        if (got == 0) break;
        bytes.append(buffer, got);
    }
    // The handle is closed before any throw, on both paths.
    CloseHandle(file);
    if (!ok) throw file_error("cannot read file");
    lines = decode_lines(bytes);
}

void string_list::save_to_file(const std::wstring& path) const
{
    std::string bytes = encode_lines(lines);
    // No sharing while writing; CREATE_ALWAYS truncates an existing file.
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw file_error("cannot create file");
    size_t done = 0;
    bool ok = true;
    while (done < bytes.size()) {
        // Writes at most 1 MiB per call, which keeps each length within DWORD; a short write
        // counts as a failure.
        DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written != chunk) {
            ok = false;
            break;
        }
        done += written;
    }
    // A failed close is reported as a write failure too.
    if (!CloseHandle(file)) ok = false;
    if (!ok) throw file_error("cannot write file");
}

}  // namespace forms
