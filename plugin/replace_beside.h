#pragma once
// Replacing a file only once its new content is complete: the content is
// written into a temporary file beside the target, which then takes the
// target's place. A reader never meets a half-written file, and a write that
// fails leaves the old file whole.

#include <functional>
#include <string>

// Calls write with the path of a new temporary file in the target's folder,
// then moves that file over the target (replacing it). When write throws or
// the move fails, the temporary file is deleted and the failure passed on
// (forms::file_error for the move). Where no temporary file can be made
// beside the target, write is called with the target itself (in place).
// A read-only target (or a folder of that name) is left alone: forms::file_error.
void write_beside_then_replace(const std::wstring& path, const std::function<void(const std::wstring&)>& write);
