#include "host_text_file.h"

#include <windows.h>

#include <cstdio>
#include <vector>

namespace host {
namespace {

std::wstring from_utf8(const std::string& s) {
  if (s.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
  std::wstring out(n, L'\0');
  MultiByteToWideChar(CP_UTF8, 0, s.data(), static_cast<int>(s.size()), out.data(), n);
  return out;
}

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
  FILE* f = _wfopen(path.c_str(), L"rb");
  if (!f) return false;
  std::string data;
  char buf[65536];
  for (std::size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) data.append(buf, n);
  std::fclose(f);
  if (data.compare(0, 3, "\xEF\xBB\xBF") == 0) data.erase(0, 3);

  texts.clear();
  std::size_t pos = 0;
  while (pos < data.size()) {
    std::size_t end = data.find('\n', pos);
    if (end == std::string::npos) end = data.size();
    std::string line = data.substr(pos, end - pos);
    pos = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    const auto eq = line.find('=');
    if (eq == std::string::npos) continue;
    texts[line.substr(0, eq)] = unescape(from_utf8(line.substr(eq + 1)));
  }
  return true;
}

}  // namespace host
