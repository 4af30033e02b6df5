// kesmo.exe: shows the dimension dialog and, after OK, rewrites the exchange
// file in the folder of its own executable. It takes no arguments.
#include <windows.h>
#include <commctrl.h>

#include <new>

#include <kesmo/dimension/MemoryFailure.h>
#include <kesmo/util/MyFunc.h>
#include <kesmo/util/Platform.h>
#include "app/win32/DialogWindow.h"
#include "app/win32/SystemFunction.h"
#include "util/X87Precision.h"

using kesmo::ExecutablePath;
using kesmo::kOutOfMemoryExitCode;
using kesmo::SetEscKeyStateFunction;
using kesmo::UseExtendedPrecision;
using kesmo::win32::DialogWindow;
using kesmo::win32::SystemFunction;

namespace {

// DLLs loaded from here on, and the DLLs they import, come from the system
// folder only, never from the program's folder, which the host's users can
// write to: a DLL dropped there under a system DLL's name is not loaded.
// Windows 7 without update KB2533623 lacks the call and keeps its usual search.
void LoadDllsFromSystemFolderOnly() {
  using SetDefaultDllDirectoriesFn = BOOL(WINAPI*)(DWORD);
  if (const auto setDefault =
          SystemFunction<SetDefaultDllDirectoriesFn>(L"kernel32.dll", "SetDefaultDllDirectories")) {
    setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32);
  }
}

// The common controls 6 that the manifest names, which give the dialog's
// controls their look. Loaded here, after the search is restricted, rather
// than imported: an import would load it, and the DLLs it imports (version.dll
// among them), before the program's first line, from the program's folder first.
void StartCommonControls() {
  using InitCommonControlsExFn = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  // The flag, where Windows knows it, holds for the DLLs that comctl32 imports as well.
  if (LoadLibraryExW(L"comctl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32) == nullptr &&
      LoadLibraryW(L"comctl32.dll") == nullptr)
    return;
  const INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  if (const auto init =
          SystemFunction<InitCommonControlsExFn>(L"comctl32.dll", "InitCommonControlsEx")) {
    init(&controls);
  }
}

// The keyboard's live state, not a queued key message.
bool EscapeHeldDown() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  LoadDllsFromSystemFolderOnly();
  StartCommonControls();
  // The extended arithmetic's results are those of the 64-bit significand only.
  UseExtendedPrecision();
  SetEscKeyStateFunction(EscapeHeldDown);

  // The dialog's own events end the program themselves when memory runs out;
  // this catches the toolkit's allocations around them. Nothing has been
  // written then, so both files are as they were.
  try {
    DialogWindow window(instance, ExecutablePath());
    window.Run(showCommand);
  } catch (const std::bad_alloc&) {
    return kOutOfMemoryExitCode;
  }
  // The host reads the exchange file whatever happened; the exit code carries nothing.
  return 0;
}
