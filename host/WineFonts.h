#pragma once
// The registry entries that give a Wine prefix the fonts of a Japanese Windows:
// the Japanese system fonts mapped to Noto CJK (Debian package fonts-noto-cjk),
// and the font of the title bar's buttons. UTF-8, LF; the Windows stage's own
// prefix takes the same file (tests/win32/wine-fonts.reg), built into the host.
#include <string_view>

namespace kesmo::host {

std::string_view WineFontsRegistry();

}  // namespace kesmo::host
