#pragma once
// Category names and GlobalIds are taken without the code units up to U+0020
// (blanks and control characters) at either end; a no-break space and the
// like stay, and nothing inside is touched.

#include <string>
#include <string_view>

inline std::wstring trim_blanks(std::wstring_view text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && text[begin] <= L' ') ++begin;
  while (end > begin && text[end - 1] <= L' ') --end;
  return std::wstring(text.substr(begin, end - begin));
}
