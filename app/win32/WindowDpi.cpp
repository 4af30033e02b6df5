/*
 * Finds a window's DPI and turns a client size into an outer size, preferring the per-DPI system
 * functions and falling back to the older calls when those are missing or fail.
 */
#include "app/win32/WindowDpi.h"

#include "app/win32/SystemFunction.h"

namespace kesmo::win32 {

int32_t WindowDpi(HWND hwnd) {
  using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
  // The lookup runs once; later calls reuse its result, null included.
  static const auto forWindow = SystemFunction<GetDpiForWindowFn>(L"user32.dll", "GetDpiForWindow");
  if (forWindow != nullptr && hwnd != nullptr) {
    if (const UINT dpi = forWindow(hwnd); dpi > 0) return static_cast<int32_t>(dpi);
  }
  int32_t dpi = 0;
  if (HDC screen = GetDC(nullptr)) {
    dpi = GetDeviceCaps(screen, LOGPIXELSX);
    ReleaseDC(nullptr, screen);
  }
  return dpi > 0 ? dpi : USER_DEFAULT_SCREEN_DPI;
}

SIZE OuterSize(LONG width, LONG height, DWORD style, DWORD exStyle, int32_t dpi) {
  using AdjustFn = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
  static const auto adjustForDpi =
      SystemFunction<AdjustFn>(L"user32.dll", "AdjustWindowRectExForDpi");
  RECT outer{0, 0, width, height};
  if (adjustForDpi == nullptr ||
      !adjustForDpi(&outer, style, FALSE, exStyle, static_cast<UINT>(dpi))) {
    // The rectangle is reset first, so that a failed call cannot leave the frame counted twice.
    outer = {0, 0, width, height};
    AdjustWindowRectEx(&outer, style, FALSE, exStyle);
  }
  return {outer.right - outer.left, outer.bottom - outer.top};
}

}  // namespace kesmo::win32
