#pragma once
// Wine as the Windows under a batch file for Windows, a Japanese Windows as the
// host's is. Every Wine process runs in the locale ja_JP.UTF-8: Wine takes its
// ANSI code page from it (932) and names files in UTF-8; where the system lacks
// the locale, it is compiled into the prefix's folder (kesmo-locale, as the
// Windows stage's scripts do). A new prefix (WINEPREFIX, or ~/.wine) is set up
// before the command's time starts, since Wine's first start takes long and
// offers installers on the display: Wine's own set-up without the optional Mono
// and Gecko installers, then the fonts of a Japanese Windows (WineFonts.h).
#include <ostream>
#include <string>
#include <vector>

namespace kesmo::host {

// Makes Wine ready for a command; env receives what every Wine process needs
// ("NAME=value"). The set-up's windows, if any, go to display. Says so in one
// line on out when it sets up a new prefix. False with a one-line reason.
bool PrepareWine(const std::string& display, std::ostream& out, std::vector<std::string>& env,
                 std::string& error);

}  // namespace kesmo::host
