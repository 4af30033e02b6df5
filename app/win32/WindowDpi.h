#pragma once
// The display scale of the dialog's window. kesmo.exe is per-monitor DPI
// aware (its manifest): it draws the 96-DPI table at the DPI of the monitor
// that shows the window, and Windows no longer stretches its bitmap.
#include <windows.h>

#include <cstdint>

namespace kesmo::win32 {

// WM_GETDPISCALEDSIZE, sent by Windows 10 1703 and later before WM_DPICHANGED;
// the headers declare it only for builds that require those versions.
inline constexpr UINT kGetDpiScaledSizeMessage = 0x02E4;

// The DPI of the window's monitor; the system's where Windows cannot tell a
// window's own (before Windows 10 version 1607), 96 where it tells neither.
int32_t WindowDpi(HWND hwnd);

// The outer size of a window of this style whose client area is width by
// height pixels at dpi (frame and caption at that dpi where Windows can say).
SIZE OuterSize(LONG width, LONG height, DWORD style, DWORD exStyle, int32_t dpi);

}  // namespace kesmo::win32
