// The calling convention across the host boundary in the 32-bit build: the
// host's API functions, the plug-in's exports and the callbacks it hands to
// the host all remove their own arguments from the stack (stdcall). Each is
// called through a small assembly routine that pushes the arguments, calls
// and measures how far the stack pointer moved back, so that the check does
// not rest on the declarations the code is built from. The 64-bit build has
// one calling convention and nothing to check.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "host/api/host_state.h"
#include "plugin_base/viewer_api.h"
#include "tests/support/test_paths.h"

namespace {

#ifndef _WIN64

// Calls fn with `bytes` bytes of arguments copied from args (args[0] at the
// lowest address, where the first argument lies) and answers how many bytes
// the callee removed from the stack. A floating-point result is dropped from
// the x87 stack.
extern "C" unsigned stack_bytes_removed(const void* fn, const void* args, unsigned bytes, int float_result);
asm(".text\n"
    ".globl _stack_bytes_removed\n"
    "_stack_bytes_removed:\n"
    "  pushl %ebp\n"
    "  movl %esp, %ebp\n"
    "  pushl %ebx\n"
    "  pushl %esi\n"
    "  pushl %edi\n"
    "  movl 16(%ebp), %ecx\n"
    "  subl %ecx, %esp\n"
    "  andl $-16, %esp\n"
    "  movl %esp, %edi\n"
    "  movl 12(%ebp), %esi\n"
    "  cld\n"
    "  rep movsb\n"
    "  movl %esp, %ebx\n"
    "  call *8(%ebp)\n"
    "  cmpl $0, 20(%ebp)\n"
    "  je 1f\n"
    "  fstp %st(0)\n"
    "1:\n"
    "  movl %esp, %eax\n"
    "  subl %ebx, %eax\n"
    "  leal -12(%ebp), %esp\n"
    "  popl %edi\n"
    "  popl %esi\n"
    "  popl %ebx\n"
    "  popl %ebp\n"
    "  ret\n");

int __cdecl caller_pops_sum(int a, int b) { return a + b; }
int __stdcall callee_pops_sum(int a, int b) { return a + b; }

TEST(CallingConvention, the_measure_tells_the_two_conventions_apart) {
  const int args[2] = {1, 2};
  EXPECT_EQ(0u, stack_bytes_removed(reinterpret_cast<const void*>(&caller_pops_sum), args, 8, 0));
  EXPECT_EQ(8u, stack_bytes_removed(reinterpret_cast<const void*>(&callee_pops_sum), args, 8, 0));
}

// Stack bytes of a parameter list: every argument takes whole 4-byte slots.
template <typename R, typename... A>
constexpr unsigned argument_bytes(R(VIEWER_CALL*)(A...)) {
  return (0u + ... + static_cast<unsigned>((sizeof(A) + 3) / 4 * 4));
}
template <typename R, typename... A>
constexpr bool float_result(R(VIEWER_CALL*)(A...)) {
  return std::is_floating_point_v<R>;
}

struct HostFunction {
  const char* name;
  unsigned bytes;
  bool float_result;
};

TEST(CallingConvention, every_host_function_removes_its_arguments) {
  host::State& s = host::state();
  s.reset();
  s.plugin_loaded = true;
  const HostFunction functions[] = {
#define VIEWER_API(table, scope, result, host_result, unbound, name, params, args) \
  {#name, argument_bytes(viewer::name##_fn{}), float_result(viewer::name##_fn{})},
      VIEWER_API_LIST VIEWER_API_MR_LIST
#undef VIEWER_API
  };
  const HMODULE exe = GetModuleHandleW(nullptr);
  for (const HostFunction& f : functions) {
    const void* fn = reinterpret_cast<const void*>(GetProcAddress(exe, f.name));
    ASSERT_NE(nullptr, fn) << f.name;
    // The viewer handle, then zeros: null pointers, counts of 0, false.
    std::uint32_t args[16] = {};
    void* handle = s.viewer_handle();
    std::memcpy(&args[0], &handle, sizeof handle);
    ASSERT_LE(f.bytes, sizeof args) << f.name;
    EXPECT_EQ(f.bytes, stack_bytes_removed(fn, args, f.bytes, f.float_result)) << f.name;
  }
  s.reset();
}

TEST(CallingConvention, the_plugins_exports_and_callbacks_remove_their_arguments) {
  host::State& s = host::state();
  s.reset();
  s.load_texts_from_file = false;
  HMODULE dll = LoadLibraryW(test_support::windows_path(YOLM_DLL_PATH).c_str());
  ASSERT_NE(nullptr, dll);
  auto address = [](const void* p) { return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(p)); };
  auto call = [&](const char* what, const void* fn, std::vector<std::uint32_t> args) {
    ASSERT_NE(nullptr, fn) << what;
    const unsigned bytes = static_cast<unsigned>(args.size() * 4);
    EXPECT_EQ(bytes, stack_bytes_removed(fn, args.data(), bytes, 0)) << what;
  };
  auto exported = [&](const char* name) { return reinterpret_cast<const void*>(GetProcAddress(dll, name)); };

  viewer::ApiVersion host_version{5, 50}, version{};
  viewer::PluginInfo info{};
  static const char text[] = "x";
  call("get_api_verion", exported("get_api_verion"), {address(&host_version), address(&version)});
  EXPECT_EQ(5, version.major);
  call("get_plugin_info", exported("get_plugin_info"), {address(&info)});
  s.plugin_loaded = true;
  call("on_plugin_load", exported("on_plugin_load"), {address(s.viewer_handle()), 1, 0});
  call("on_drag_enter", exported("on_drag_enter"), {address(text), 1, 2});
  call("on_drag_over", exported("on_drag_over"), {1, 2, 3});
  call("on_drop", exported("on_drop"), {address(text), 1, 2, 3});
  call("on_model_load_v2", exported("on_model_load_v2"), {1});

  // The callbacks with arguments that the plug-in registered.
  static const wchar_t sender[] = L"other";
  call("tab sheet placement callback", reinterpret_cast<const void*>(s.callbacks.tab_sheet_placement), {0});
  call("tab sheet change callback", reinterpret_cast<const void*>(s.callbacks.tab_sheet_change), {0});
  call("plug-in message callback", reinterpret_cast<const void*>(s.callbacks.plugin_message), {address(sender), 0});

  reinterpret_cast<void(VIEWER_CALL*)()>(GetProcAddress(dll, "on_plugin_unload"))();
  s.plugin_loaded = false;
  s.plugin_unloaded = true;
  EXPECT_TRUE(FreeLibrary(dll));
  s.reset();
}

#else

TEST(CallingConvention, has_nothing_to_check_in_the_64_bit_build) {
  GTEST_SKIP() << "one calling convention";
}

#endif

}  // namespace
