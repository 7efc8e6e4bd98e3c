/*
 * Turns a text into bytes once, before any file is touched: the ANSI code page when every
 * character survives the round trip, otherwise UTF-8 after the three mark bytes. The bytes are
 * then written by a callback handed to write_beside_then_replace, which runs it on the temporary
 * file or on the target itself. with_extension is the separate rule for paths from the save
 * dialogs.
 */
#include "text_output.h"

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cwchar>
#include <string>

#include "forms/string_list.h"
#include "replace_beside.h"

namespace {

std::string utf8_with_mark(const std::wstring& text) {
  std::string bytes = "\xEF\xBB\xBF";
  if (text.empty()) return bytes;
  // The first call measures, the second fills the space after the mark: L"é" gives n = 2 and five
  // bytes in all.
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                    nullptr);
  if (n <= 0) throw forms::file_error("text cannot be encoded");
  bytes.resize(3 + static_cast<std::size_t>(n));
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data() + 3, n, nullptr, nullptr);
  return bytes;
}

// The text in the ANSI code page when every character converts exactly and
// comes back unchanged; false when one does not.
bool exact_ansi(const std::wstring& text, std::string& bytes) {
  bytes.clear();
  if (text.empty()) return true;
  BOOL used_default = FALSE;
  const int n = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), nullptr,
                                    0, nullptr, &used_default);
  // WC_NO_BEST_FIT_CHARS stops look-alike substitutes, so a character without an exact mapping
  // sets used_default instead.
  if (n <= 0 || used_default) return false;
  bytes.resize(static_cast<std::size_t>(n));
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), bytes.data(), n,
                      nullptr, &used_default);
  if (used_default) return false;
  // The check that matters: the bytes read back as the same text. In a
  // single-byte code page, byte by byte in pieces, without a second copy of
  // the whole text.
  CPINFO info{};
  if (GetCPInfo(CP_ACP, &info) && info.MaxCharSize == 1) {
    // In a single-byte code page each code unit is one byte, so the counts must match and byte i
    // decodes to code unit i; 10000 units are checked as 4096, 4096 and 1808.
    if (static_cast<std::size_t>(n) != text.size()) return false;
    constexpr int piece_size = 4096;
    wchar_t piece[piece_size];
    for (int at = 0; at < n; at += piece_size) {
      const int length = std::min(piece_size, n - at);
      if (MultiByteToWideChar(CP_ACP, 0, bytes.data() + at, length, piece, length) != length) return false;
      if (std::wmemcmp(piece, text.data() + at, static_cast<std::size_t>(length)) != 0) return false;
    }
    return true;
  }
  const int back = MultiByteToWideChar(CP_ACP, 0, bytes.data(), n, nullptr, 0);
  if (back != static_cast<int>(text.size())) return false;
  std::wstring again(static_cast<std::size_t>(back), L'\0');
  MultiByteToWideChar(CP_ACP, 0, bytes.data(), n, again.data(), back);
  return again == text;
}

std::string encode(const std::wstring& text) {
  // The bound keeps the int casts below valid: at most three UTF-8 bytes per code unit plus the
  // mark stay under INT_MAX.
  if (text.size() > static_cast<std::size_t>(INT_MAX / 4)) throw forms::file_error("text too large");
  std::string bytes;
  // A UTF-8 ANSI code page always takes the marked UTF-8 form.
  if (GetACP() != CP_UTF8 && exact_ansi(text, bytes)) return bytes;
  return utf8_with_mark(text);
}

// Writes the bytes into an open file and closes it; false when any of it failed.
bool write_and_close(HANDLE file, const std::string& bytes) {
  bool ok = true;
  std::size_t done = 0;
  while (done < bytes.size()) {
    // Chunks of at most 1 MiB keep the DWORD cast exact; 2.5 MiB goes out as 1, 1 and 0.5 MiB.
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
    DWORD written = 0;
    if (!WriteFile(file, bytes.data() + done, chunk, &written, nullptr) || written != chunk) {
      ok = false;
      break;
    }
    done += written;
  }
  if (ok && !FlushFileBuffers(file)) ok = false;
  // The handle is closed in every case, even after a failed write or flush, and a failing close
  // also counts as failure.
  if (!CloseHandle(file)) ok = false;
  return ok;
}

}  // namespace

void write_text_lines(const std::wstring& path, const std::vector<std::wstring>& lines) {
  std::size_t size = 0;
  // Two extra units per line for CR LF: lines "a" and "bc" reserve 7. An empty list gives an empty
  // text, which is still written.
  for (const std::wstring& line : lines) size += line.size() + 2;
  std::wstring text;
  text.reserve(size);
  for (const std::wstring& line : lines) {
    text += line;
    text += L"\r\n";
  }
  write_text(path, text);
}

void write_text(const std::wstring& path, const std::wstring& text) {
  // Encoding first means a text that cannot be encoded leaves the target untouched.
  const std::string bytes = encode(text);
  write_beside_then_replace(path, [&](const std::wstring& target) {
    // CREATE_ALWAYS truncates the empty file GetTempFileNameW made, or the target when written in
    // place; share mode 0 keeps others out while it is open.
    HANDLE file =
        CreateFileW(target.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw forms::file_error("cannot create file");
    if (!write_and_close(file, bytes)) throw forms::file_error("cannot write file");
  });
}

namespace {

bool ends_with_ignoring_case(const std::wstring& text, const std::wstring& tail) {
  if (tail.size() > text.size()) return false;
  if (tail.empty()) return true;
  return CompareStringOrdinal(text.c_str() + (text.size() - tail.size()), static_cast<int>(tail.size()), tail.c_str(),
                              static_cast<int>(tail.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

std::wstring with_extension(const std::wstring& path, const std::wstring& ext) {
  if (ends_with_ignoring_case(path, ext)) return path;
  // "house_batch" for "house_batch.csv": Explorer hid the last dotted part.
  const std::size_t dot = ext.rfind(L'.');
  // dot > 0 keeps an extension such as ".csv" from matching with an empty prefix: "plan" with
  // ".csv" becomes "plan.csv", while "house_batch" with "_batch.csv" gets only ".csv".
  if (dot != std::wstring::npos && dot > 0 && ends_with_ignoring_case(path, ext.substr(0, dot))) {
    return path + ext.substr(dot);
  }
  return path + ext;
}
