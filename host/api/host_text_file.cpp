/*
 * Converts text between UTF-16 and UTF-8 with the Win32 code-page calls and reads the host's
 * language files. read_language_file takes its lines from read_utf8_lines, splits each at its
 * first '=', and turns the value into UTF-16 with wide before unescape replaces its \n pairs.
 */
#include "host_text_file.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace host {

// Two passes: the first call, given no buffer, returns the byte count, and the second fills a
// string of exactly that size.
std::string utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
  std::string out(n, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::string quoted(const std::wstring& text) {
  std::string out(1, '"');
  out += utf8(text);
  out += '"';
  return out;
}

std::wstring wide(const std::string& utf8_text) {
  if (utf8_text.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8_text.data(), static_cast<int>(utf8_text.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8_text.data(), static_cast<int>(utf8_text.size()), out.data(), n);
  return out;
}

bool read_utf8_lines(const std::wstring& path, std::vector<std::string>& lines) {
  FILE* f = _wfopen(path.c_str(), L"rb");
  if (!f) return false;
  std::string data;
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) data.append(buf, n);
  std::fclose(f);
  if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);
  lines.clear();
  std::size_t pos = 0;
  // A final line break adds no empty line: "a\nb\n" gives "a" and "b", while "a\n\nb" keeps the
  // empty middle line. An empty file gives no lines and still returns true.
  while (pos < data.size()) {
    std::size_t end = data.find('\n', pos);
    if (end == std::string::npos) end = data.size();
    lines.push_back(data.substr(pos, end - pos));
    if (!lines.back().empty() && lines.back().back() == '\r') lines.back().pop_back();
    pos = end + 1;
  }
  return true;
}

namespace {

// Only a backslash followed by n becomes a line break; any other backslash stays as it is.
std::wstring unescape(const std::wstring& v) {
  std::wstring out;
  for (std::size_t i = 0; i < v.size(); ++i) {
    if (v[i] == L'\\' && i + 1 < v.size() && v[i + 1] == L'n') {
      out += L'\n';
      ++i;
    } else {
      out += v[i];
    }
  }
  return out;
}

}  // namespace

bool read_language_file(const std::wstring& path, std::map<std::string, std::wstring>& texts) {
  std::vector<std::string> lines;
  if (!read_utf8_lines(path, lines)) return false;
  texts.clear();
  for (const auto& line : lines) {
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    // The key is everything before the first '=', untrimmed, so "a=b=c" stores "b=c" under "a". A
    // later line with the same key replaces the earlier value.
    texts[line.substr(0, eq)] = unescape(wide(line.substr(eq + 1)));
  }
  return true;
}

}  // namespace host
