/*
 * Finds the module that holds this function's code by its address, without raising its reference
 * count, so the handle needs no freeing; nullptr when the lookup fails.
 */
#include "forms/module_handle.h"

namespace forms {

HINSTANCE this_module() noexcept
{
    HMODULE module = nullptr;
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&this_module), &module);
    return module;
}

}  // namespace forms
