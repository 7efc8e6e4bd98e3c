#pragma once
// Writing the plug-in's text files (the category CSV and the export) and the
// extension rule of their save dialogs.

#include <string>
#include <vector>

// The lines, each followed by CR LF, in the system's ANSI code page when every
// character converts exactly, otherwise as UTF-8 with its byte-order mark
// (also when the ANSI code page is UTF-8). The new content goes into a
// temporary file beside the target, which then replaces it; where no file can
// be made beside it, the target is written in place. Throws on failure; the
// old file is left whole when the temporary file was used.
void write_text_lines(const std::wstring& path, const std::vector<std::wstring>& lines);
// The same for a text whose lines are already joined, each followed by CR LF.
void write_text(const std::wstring& path, const std::wstring& text);

// The path with the extension text appended unless it already ends with it
// (letter case ignored). A path that lacks it but ends with the extension less
// its last dotted part (Explorer hid that part) gets only the missing part.
std::wstring with_extension(const std::wstring& path, const std::wstring& ext);
