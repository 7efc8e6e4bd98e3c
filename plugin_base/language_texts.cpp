// The plug-in's texts: the host loads the language file from the data
// directory and answers lookups by key; the files in the data directory.

#include "plugin_base.h"
#include "viewer_api.h"

void PluginBase::set_language() {
  const wchar_t* code = ::get_language(viewer_handle);
  // A host without a language code gets nothing appended and falls back to English.
  std::wstring path = data_dir + L"lang." + (code ? code : L"");
  if (::load_texts(viewer_handle, path.c_str())) return;
  path = data_dir + L"lang.en";
  ::load_texts(viewer_handle, path.c_str());
}

const wchar_t* PluginBase::get_text(const char* key) {
  if (!key) return L"";
  return ::get_text(viewer_handle, key);
}

const wchar_t* PluginBase::get_text_global(const char* key) {
  if (!key) return L"";
  return ::get_text_global(viewer_handle, key);
}

std::wstring PluginBase::get_file(const wchar_t* name) { return name ? data_dir + name : data_dir; }

std::wstring PluginBase::get_user_data_file(const wchar_t* name) {
  return name ? user_data_dir + name : user_data_dir;
}
