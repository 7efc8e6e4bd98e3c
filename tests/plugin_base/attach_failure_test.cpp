// The real plug-in DLL when its plug-in object cannot be created: memory runs
// out during the attach. The library must refuse to load (LoadLibraryW fails
// with the loader's "initialisation failed" and the module is gone again), so
// that no export can ever reach a missing object, and the memory already
// obtained for the object is released.
//
// The shortage is made for the DLL alone: once the loader has bound the DLL's
// imports and before it calls the DLL's entry point (the loader's "loaded"
// notification comes between the two), the DLL's import of the C runtime's
// malloc, through which all its allocations pass, is pointed at a malloc of
// this program that refuses one chosen request and hands every other to the
// runtime's own.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstddef>
#include <string>

#include "plugin/plugin.h"
#include "tests/support/import_redirect.h"
#include "tests/support/test_paths.h"

namespace {

// The loader's DLL notifications (ntdll; not in the SDK headers).
struct LoaderString {
  USHORT length, maximum_length;
  PWSTR buffer;
};
struct LoadedDll {
  ULONG flags;
  const LoaderString* full_name;
  const LoaderString* base_name;
  void* base;
  ULONG image_size;
};
constexpr ULONG dll_loaded = 1;
using DllNotification = void(NTAPI*)(ULONG reason, const LoadedDll* data, void* context);
using RegisterDllNotification = LONG(NTAPI*)(ULONG flags, DllNotification callback, void* context, void** cookie);
using UnregisterDllNotification = LONG(NTAPI*)(void* cookie);

template <typename F>
F ntdll_function(const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name)));
}

using MallocFn = void*(__cdecl*)(std::size_t);
using FreeFn = void(__cdecl*)(void*);

// What the DLL's allocations saw.
struct Shortage {
  bool fail_the_object = false;     // refuse the request for the plug-in object itself
  bool fail_after_object = false;   // hand out the object, refuse the next request
  MallocFn runtime_malloc = nullptr;
  FreeFn runtime_free = nullptr;
  bool patched = false;
  int refused = 0;
  void* object_block = nullptr;     // the block handed out for the object
  bool object_block_freed = false;
  bool armed = true;                // one refusal only, then every request is served
};
Shortage shortage;

void* __cdecl short_malloc(std::size_t size) {
  if (shortage.armed) {
    if (shortage.fail_the_object && size == sizeof(Plugin)) {
      shortage.armed = false;
      ++shortage.refused;
      return nullptr;
    }
    if (shortage.fail_after_object && shortage.object_block) {
      shortage.armed = false;
      ++shortage.refused;
      return nullptr;
    }
  }
  void* block = shortage.runtime_malloc(size);
  if (shortage.fail_after_object && shortage.armed && size == sizeof(Plugin)) shortage.object_block = block;
  return block;
}

void __cdecl watching_free(void* block) {
  if (block && block == shortage.object_block) shortage.object_block_freed = true;
  shortage.runtime_free(block);
}

void NTAPI on_dll_loaded(ULONG reason, const LoadedDll* data, void*) {
  if (reason != dll_loaded) return;
  const std::wstring name(data->base_name->buffer, data->base_name->length / sizeof(wchar_t));
  if (lstrcmpiW(name.c_str(), L"yolm.dll") != 0) return;
  const auto module = static_cast<HMODULE>(data->base);
  shortage.runtime_malloc = reinterpret_cast<MallocFn>(
      test_support::redirect_import(module, nullptr, "malloc", reinterpret_cast<void*>(short_malloc)));
  shortage.runtime_free = reinterpret_cast<FreeFn>(
      test_support::redirect_import(module, nullptr, "free", reinterpret_cast<void*>(watching_free)));
  shortage.patched = shortage.runtime_malloc && shortage.runtime_free;
}

TEST(AttachFailure, the_library_refuses_to_load_when_its_object_cannot_be_created) {
  const auto register_notification = ntdll_function<RegisterDllNotification>("LdrRegisterDllNotification");
  const auto unregister_notification = ntdll_function<UnregisterDllNotification>("LdrUnregisterDllNotification");
  ASSERT_NE(nullptr, register_notification);
  ASSERT_NE(nullptr, unregister_notification);

  const struct {
    const char* what;
    bool fail_the_object, fail_after_object;
  } rows[] = {
      {"the object's own memory", true, false},
      {"memory its construction asks for", false, true},
  };
  int i = 0;
  for (const auto& r : rows) {
    const std::wstring root = test_support::make_temp_dir(L"attach_failure");
    const std::wstring target = root + L"\\yolm.dll";
    ASSERT_TRUE(test_support::copy_file(test_support::windows_path(YOLM_DLL_PATH), target)) << "row " << i;
    shortage = Shortage{};
    shortage.fail_the_object = r.fail_the_object;
    shortage.fail_after_object = r.fail_after_object;

    void* cookie = nullptr;
    ASSERT_EQ(0, register_notification(0, on_dll_loaded, nullptr, &cookie)) << "row " << i;
    SetLastError(0);
    HMODULE dll = LoadLibraryW(target.c_str());
    const DWORD error = GetLastError();
    unregister_notification(cookie);

    ASSERT_TRUE(shortage.patched) << "row " << i << " (" << r.what << "): the DLL's malloc was not reached";
    EXPECT_EQ(1, shortage.refused) << "row " << i << " (" << r.what << ")";
    EXPECT_EQ(nullptr, dll) << "row " << i << " (" << r.what << "): the library loaded without its object";
    EXPECT_EQ(static_cast<DWORD>(ERROR_DLL_INIT_FAILED), error) << "row " << i << " (" << r.what << ")";
    // Nothing of the library stays in the process for an export to be called on.
    EXPECT_EQ(nullptr, GetModuleHandleW(target.c_str())) << "row " << i << " (" << r.what << ")";
    if (r.fail_after_object) {
      EXPECT_NE(nullptr, shortage.object_block) << "row " << i;
      EXPECT_TRUE(shortage.object_block_freed) << "row " << i << ": the object's memory was not released";
    }
    if (dll) FreeLibrary(dll);
    test_support::remove_tree(root);
    ++i;
  }
}

}  // namespace
