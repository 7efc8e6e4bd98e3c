#include "step_text.h"

#include <cstdint>

#include "iso8859_tables.h"

namespace ifc::step {
namespace {

int hex_digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Reads `n` hex digits at raw[i]; -1 when they are not all there.
long hex_at(std::string_view raw, std::size_t i, int n) {
    // Returns -1 when fewer than n characters remain or any of them is not a hex digit, so a short
    // or bad escape falls back to literal text.
    if (i + static_cast<std::size_t>(n) > raw.size()) return -1;
    long v = 0;
    for (int k = 0; k < n; ++k) {
        int d = hex_digit(raw[i + static_cast<std::size_t>(k)]);
        if (d < 0) return -1;
        v = v * 16 + d;
    }
    return v;
}

void append_code_point(std::wstring& out, std::uint32_t cp) {
    // Code points past U+10FFFF and surrogate values become U+FFFD. Those at or above 0x10000
    // become a surrogate pair: 0x1F600 gives 0xD83D 0xDE00.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp >= 0x10000) {
        cp -= 0x10000;
        out.push_back(static_cast<wchar_t>(0xD800 + (cp >> 10)));
        out.push_back(static_cast<wchar_t>(0xDC00 + (cp & 0x3FF)));
    } else {
        out.push_back(static_cast<wchar_t>(cp));
    }
}

// A UTF-8 sequence at raw[i] (first byte >= 0x80): its length and code point, or 0.
std::size_t utf8_at(std::string_view raw, std::size_t i, std::uint32_t& cp) {
    auto b = [&](std::size_t k) { return static_cast<unsigned char>(raw[i + k]); };
    unsigned char c = b(0);
    // Leads 0xC2-0xDF start two bytes, 0xE0-0xEF three and 0xF0-0xF4 four. Leads 0x80-0xC1 get 0
    // here, and 0xF5 and up get 0 on the next line.
    std::size_t len = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c <= 0xDF ? 2 : 0;
    if (c >= 0xF5) len = 0;
    if (!len || i + len > raw.size()) return 0;
    cp = len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
    for (std::size_t k = 1; k < len; ++k) {
        if ((b(k) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(k) & 0x3F);
    }
    // Overlong three- and four-byte forms, values past U+10FFFF and encoded surrogates are
    // refused, so the caller takes the lead byte alone.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
    return len;
}

// The character of code `b` in ISO 8859-<part>: the lower half and part 1
// are UTF-16's own codes.
wchar_t iso8859(int part, unsigned b) {
    // Part 1, parts outside 2..9 and codes outside 0xA0..0xFF map to the code itself; otherwise
    // the table row is part - 2.
    if (part <= 1 || part > 9 || b < 0xA0 || b > 0xFF) return static_cast<wchar_t>(b);
    return static_cast<wchar_t>(iso8859_upper_half[part - 2][b - 0xA0]);
}

}  // namespace

std::wstring decode_text(std::string_view raw) {
    std::wstring out;
    out.reserve(raw.size());
    std::size_t i = 0;
    int part = 1;  // every text starts in ISO 8859-1 (\PA\)
    while (i < raw.size()) {
        char c = raw[i];
        if (c == '\'') {
            out.push_back(L'\'');
            // A doubled apostrophe yields one, and a single one is kept as one.
            i += (i + 1 < raw.size() && raw[i + 1] == '\'') ? 2 : 1;
            continue;
        }
        if (c == '\\') {
            std::string_view rest = raw.substr(i);
            if (rest.size() >= 2 && rest[1] == '\\') { out.push_back(L'\\'); i += 2; continue; }
            if (rest.size() >= 4 && rest.substr(0, 3) == "\\S\\") {
                // \S\ lifts the next character into the upper half of the
                // current alphabet; an apostrophe there is written doubled.
                unsigned b = (static_cast<unsigned char>(rest[3]) + 128) & 0xFF;
                // For example, \S\D gives 0x44 + 128 = 0xC4, which in part 1 is returned as the
                // code 0xC4.
                out.push_back(iso8859(part, b));
                i += rest[3] == '\'' && rest.size() >= 5 && rest[4] == '\'' ? 5 : 4;
                continue;
            }
            if (rest.size() >= 4 && rest[1] == 'P' && rest[3] == '\\' && rest[2] >= 'A' && rest[2] <= 'I') {
                part = rest[2] - 'A' + 1;  // \PA\..\PI\: ISO 8859-1..9 for the \S\ that follow
                i += 4;
                continue;
            }
            if (rest.substr(0, 3) == "\\X\\") {
                long v = hex_at(raw, i + 3, 2);
                if (v >= 0) { out.push_back(static_cast<wchar_t>(v)); i += 5; continue; }
            }
            if (rest.substr(0, 4) == "\\X2\\" || rest.substr(0, 4) == "\\X4\\") {
                int width = rest[2] == '2' ? 4 : 8;
                std::size_t j = i + 4;
                std::wstring decoded;
                bool ok = true;
                while (j < raw.size() && raw[j] != '\\') {
                    long v = hex_at(raw, j, width);
                    if (v < 0) { ok = false; break; }
                    if (width == 4) decoded.push_back(static_cast<wchar_t>(v));
                    else append_code_point(decoded, static_cast<std::uint32_t>(v));
                    j += static_cast<std::size_t>(width);
                }
                if (ok && raw.substr(j, 4) == "\\X0\\") {
                    out += decoded;
                    i = j + 4;
                    continue;
                }
            }
            // Any other backslash is kept literally, and the characters after it are read as
            // ordinary text.
            out.push_back(L'\\');
            ++i;
            continue;
        }
        // Non-ASCII bytes are read as UTF-8 when they form a valid sequence. A stray byte is kept
        // as the code of the same value.
        if (static_cast<unsigned char>(c) >= 0x80) {
            std::uint32_t cp = 0;
            std::size_t len = utf8_at(raw, i, cp);
            if (len) { append_code_point(out, cp); i += len; continue; }
            out.push_back(static_cast<wchar_t>(static_cast<unsigned char>(c)));
            ++i;
            continue;
        }
        out.push_back(static_cast<wchar_t>(c));
        ++i;
    }
    return out;
}

// Text with no backslash, apostrophe or byte above 0x7F is copied as it is, without decoding.
std::string decode_ascii(std::string_view raw) {
    bool plain = true;
    for (char c : raw)
        if (c == '\\' || c == '\'' || static_cast<unsigned char>(c) >= 0x80) { plain = false; break; }
    if (plain) return std::string(raw);
    std::wstring w = decode_text(raw);
    std::string out;
    out.reserve(w.size());
    // Each UTF-16 unit at or above 0x80 becomes '?', so a character outside the BMP gives two.
    for (wchar_t c : w) out.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return out;
}

}  // namespace ifc::step
