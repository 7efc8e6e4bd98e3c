/*
 * Declares the DLL's entry points with C linkage, so the host finds them by their unmangled names,
 * plus the DllMain that Windows calls for process and thread notifications. Each export becomes
 * one call of the matching virtual operation on the plug-in object. The entry aliases repeat each
 * signature, so a change to an export's parameters or result has to be made in both places, or a
 * host binding by name calls through a mismatched type.
 */
#pragma once
// The library's exports, under their plain names (stdcall in the 32-bit build).

#include <windows.h>

#include "viewer_types.h"

extern "C" {
BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
__declspec(dllexport) void VIEWER_CALL get_api_verion(const viewer::ApiVersion* host_version,
                                                      viewer::ApiVersion* version);
__declspec(dllexport) void VIEWER_CALL get_plugin_info(viewer::PluginInfo* info);
// The handle and window passed here are what PluginBase keeps and later hands to every host call.
__declspec(dllexport) void VIEWER_CALL on_plugin_load(void* viewer_handle, bool flag, HWND main_window);
__declspec(dllexport) void VIEWER_CALL on_plugin_unload();
__declspec(dllexport) void VIEWER_CALL on_gui_colors_change();
__declspec(dllexport) int VIEWER_CALL on_drag_enter(const char* text, int a, int b);
__declspec(dllexport) int VIEWER_CALL on_drag_over(int a, int b, int c);
__declspec(dllexport) int VIEWER_CALL on_drop(const char* text, int a, int b, int c);
__declspec(dllexport) bool VIEWER_CALL on_model_load_v2(bool flag);
__declspec(dllexport) void VIEWER_CALL on_model_save_v2();
}

// Function types of the exports, for a host that binds them by name.
namespace entry {
using get_api_verion_fn = void(VIEWER_CALL*)(const viewer::ApiVersion*, viewer::ApiVersion*);
using get_plugin_info_fn = void(VIEWER_CALL*)(viewer::PluginInfo*);
using on_plugin_load_fn = void(VIEWER_CALL*)(void*, bool, HWND);
using on_plugin_unload_fn = void(VIEWER_CALL*)();
using on_gui_colors_change_fn = void(VIEWER_CALL*)();
using on_drag_enter_fn = int(VIEWER_CALL*)(const char*, int, int);
using on_drag_over_fn = int(VIEWER_CALL*)(int, int, int);
using on_drop_fn = int(VIEWER_CALL*)(const char*, int, int, int);
using on_model_load_v2_fn = bool(VIEWER_CALL*)(bool);
using on_model_save_v2_fn = void(VIEWER_CALL*)();
}  // namespace entry
