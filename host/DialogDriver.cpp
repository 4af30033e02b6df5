/*
 * Finds and operates a window on an X display by running helper programs, each given its own
 * DISPLAY and a time limit. WaitForWindow polls the command's processes until one shows a window,
 * and the id it returns is what SaveWindowImage and PressKey take. Nothing is kept between calls,
 * so a caller that expects a second window passes the first one's id as except.
 */
#include "host/DialogDriver.h"

#include <algorithm>
#include <thread>

#include "host/ProcessGroup.h"

namespace kesmo::host {

namespace {

constexpr std::chrono::seconds kHelperTimeout(10);

std::vector<std::string> DisplayEnv(const std::string& display) { return {"DISPLAY=" + display}; }

// A visible window of the process other than except; empty when there is none.
std::string VisibleWindowOf(pid_t pid, const std::string& display, const std::string& except) {
  std::string ids;
  // A failed search counts as no window yet, so the caller's polling simply goes on.
  if (!RunHelper({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(pid)},
                 DisplayEnv(display), kHelperTimeout, ids))
    return {};
  std::size_t start = 0;
  // The output holds one id to a line; the first that is neither blank nor except wins.
  for (std::size_t end; (end = ids.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string id = ids.substr(start, end - start);
    if (!id.empty() && id != except) return id;
  }
  return {};
}

}  // namespace

bool DialogToolsPresent(std::string& missing) {
  if (!OnPath("xdotool")) {
    missing = "xdotool (package xdotool)";
    return false;
  }
  if (!OnPath("import")) {
    missing = "import (package imagemagick)";
    return false;
  }
  return true;
}

std::string WaitForWindow(ChildProcess& command, const std::string& display,
                          std::chrono::milliseconds timeout, const std::string& except) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The deadline is tested only between rounds, so a slow search can carry the call past it, and a
  // timeout of zero searches nothing.
  while (std::chrono::steady_clock::now() < deadline) {
    // A zero timeout makes this a poll, which also reaps a command that has ended.
    if (command.WaitFor(std::chrono::milliseconds(0))) return {};
    // The window may belong to a process that the command started (cmd starts the
    // program of a batch file), which stays in the command's process group.
    std::vector<pid_t> pids = GroupMembers(command.Pid());
    // The command itself is searched even when the group's listing does not hold it.
    if (std::find(pids.begin(), pids.end(), command.Pid()) == pids.end())
      pids.insert(pids.begin(), command.Pid());
    for (pid_t pid : pids) {
      const std::string id = VisibleWindowOf(pid, display, except);
      if (!id.empty()) return id;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  return {};
}

bool SaveWindowImage(const std::string& display, const std::string& window,
                     const std::string& path) {
  std::string ignored;
  // The "png:" prefix sets the format whatever extension the path has.
  return RunHelper({"import", "-window", window, "png:" + path}, DisplayEnv(display),
                   kHelperTimeout, ignored);
}

bool PressKey(const std::string& display, const std::string& window, const std::string& key) {
  std::string ignored;
  // The key command names no window and so reaches whichever has the focus. Hence --sync waits for
  // the focus to arrive, and no key is sent when focusing fails.
  return RunHelper({"xdotool", "windowfocus", "--sync", window}, DisplayEnv(display),
                   kHelperTimeout, ignored) &&
         RunHelper({"xdotool", "key", "--clearmodifiers", key}, DisplayEnv(display), kHelperTimeout,
                   ignored);
}

}  // namespace kesmo::host
