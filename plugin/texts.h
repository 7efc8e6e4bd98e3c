#pragma once
// The plug-in's texts by key, as the host answers them. A host that answers
// null (one without get_text) gives an empty text; nothing is dereferenced.

#include <string>

// A copy of the text of the key.
std::wstring text_of(void* viewer_handle, const char* key);
// The text itself, valid as the host keeps it (across the next lookup); ""
// when the host answers null.
const wchar_t* text_ptr(void* viewer_handle, const char* key);
