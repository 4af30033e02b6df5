#pragma once
// Acting as the user at the command's dialog, through xdotool and ImageMagick's
// import: find the window, photograph it, press a key.
#include <chrono>
#include <string>

#include "host/ChildProcess.h"

namespace kesmo::host {

// True when the programs used here are on the PATH; otherwise missing names the
// first one that is not, with the package that brings it.
bool DialogToolsPresent(std::string& missing);

// The id of a visible window of the command on display, other than except; empty
// when none came up within the timeout or the command ended first.
std::string WaitForWindow(ChildProcess& command, const std::string& display,
                          std::chrono::milliseconds timeout, const std::string& except = {});

// Saves the window's picture as a PNG file.
bool SaveWindowImage(const std::string& display, const std::string& window,
                     const std::string& path);

// Gives the window the keyboard focus and presses key (an X key name such as
// "Return" or "Escape") as a user would.
bool PressKey(const std::string& display, const std::string& window, const std::string& key);

}  // namespace kesmo::host
