#include "plugin.h"

#include <string_view>

// TODO(export): the export command and the file are to be written.
void Plugin::export_command() {}
void Plugin::export_yolm_data(std::wstring) {}

namespace {

void remove_all(std::wstring& text, std::wstring_view what) {
  for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at)) text.erase(at, what.size());
}

}  // namespace

std::wstring Plugin::normalize(std::wstring text) {
  remove_all(text, L",");
  remove_all(text, L"\"");
  remove_all(text, L"\r\n");
  remove_all(text, L"\n");
  return text;
}
