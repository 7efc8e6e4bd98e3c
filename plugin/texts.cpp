/*
 * Wraps the host's get_text so a null answer becomes the empty literal, which text_of copies.
 */
#include "texts.h"

#include "../plugin_base/viewer_api.h"

const wchar_t* text_ptr(void* viewer_handle, const char* key) {
  const wchar_t* text = get_text(viewer_handle, key);
  return text ? text : L"";
}

std::wstring text_of(void* viewer_handle, const char* key) { return text_ptr(viewer_handle, key); }
