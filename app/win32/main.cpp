// kesmo.exe: shows the dimension dialog and, after OK, rewrites the exchange
// file in the folder of its own executable. It takes no arguments.
#include <windows.h>
#include <commctrl.h>

#include <new>

#include "app/win32/DialogWindow.h"
#include "dimension/MemoryFailure.h"
#include "util/MyFunc.h"
#include "util/Platform.h"
#include "util/X87Precision.h"

using kesmo::ExecutablePath;
using kesmo::kOutOfMemoryExitCode;
using kesmo::SetEscKeyStateFunction;
using kesmo::UseExtendedPrecision;

namespace {

// The keyboard's live state, not a queued key message.
bool EscapeHeldDown() { return (GetAsyncKeyState(VK_ESCAPE) & 0x8000) != 0; }

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand) {
  // The extended arithmetic's results are those of the 64-bit significand only.
  UseExtendedPrecision();
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&controls);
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
