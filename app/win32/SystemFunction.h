#pragma once
// A function of a system DLL that older Windows versions lack, looked up at
// run time so that kesmo.exe still starts there. Null when it is missing.
#include <windows.h>

namespace kesmo::win32 {

template <typename Function>
Function SystemFunction(const wchar_t* module, const char* name) {
  HMODULE handle = GetModuleHandleW(module);
  if (handle == nullptr) return nullptr;
  // Through the generic function type, which converts to any other without a warning.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(handle, name)));
}

}  // namespace kesmo::win32
